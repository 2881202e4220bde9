#pragma once
// The value texts a redraw keeps for the next one (ValueText): a diagram
// writes tens of thousands of values, and a scroll step writes them again.

namespace zelk::view {

// Forgets every kept text: the next redraw formats each value afresh.
void ValueTextsForget();

// A redraw begins: the texts are asked for again in the order they were.
void ValueTextsRewind();

}  // namespace zelk::view
