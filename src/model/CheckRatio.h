#pragma once
// A check ratio as a member record keeps it: the ratio its check gave, or
// that the check was not made (a quantity it needs missing, its calculation
// failed), or that no check was asked for (a member in no design section, a
// direction without a case). The three are states of their own: nothing
// that reads a record can take a check not made for a number, and a ratio is
// only ever read where it was formed.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zelk::model {

class CheckRatio {
 public:
  enum class State : uint8_t { NotAsked, NotChecked, Formed };

  // What the check-ratio file and the listings write for a check not made and
  // for one not asked for, and the file's text of a ratio that was no number.
  static constexpr double NotCheckedWritten = 99.99;
  static constexpr double NotAskedWritten = -1;
  static constexpr double NoNumberWritten = 999.9999;

  // A record before any check: the 0 the design leaves in a member it
  // designs without forming ratios (design mode).
  constexpr CheckRatio() = default;
  // A ratio the check gave; one that is no number was not formed.
  static CheckRatio Of(double ratio) {
    return std::isfinite(ratio) ? CheckRatio(State::Formed, static_cast<float>(ratio)) : Unchecked();
  }
  static constexpr CheckRatio Unchecked() { return CheckRatio(State::NotChecked, 0); }
  static constexpr CheckRatio Unasked() { return CheckRatio(State::NotAsked, 0); }
  // A number as the check-ratio file writes it: below 0 not asked, 99.99 (or
  // the file's 999.9999) not checked, else the ratio.
  static CheckRatio FromWritten(double written) {
    if (!std::isfinite(written)) return Unchecked();
    if (written < 0) return Unasked();
    if (std::fabs(written - NotCheckedWritten) < 0.005 || std::fabs(written - NoNumberWritten) < 0.005)
      return Unchecked();
    return Of(written);
  }

  constexpr State state() const { return state_; }
  constexpr bool Formed() const { return state_ == State::Formed; }
  constexpr bool NotChecked() const { return state_ == State::NotChecked; }
  constexpr bool Asked() const { return state_ != State::NotAsked; }
  // The ratio of a formed check; 0 for any other state, which a caller that
  // asked Formed() first never sees.
  constexpr float Ratio() const { return state_ == State::Formed ? ratio_ : 0; }
  // The number the file, the listings and the plot write for it.
  constexpr double Written() const {
    return state_ == State::Formed ? static_cast<double>(ratio_)
                                   : (state_ == State::NotChecked ? NotCheckedWritten : NotAskedWritten);
  }
  // A check above `limit`, or one not made, which can never pass.
  constexpr bool AboveOrNotChecked(double limit) const {
    return state_ == State::NotChecked || (state_ == State::Formed && ratio_ > limit);
  }
  // The governing one of two: a check not made above every ratio, a check not
  // asked for below every one.
  static constexpr CheckRatio Larger(CheckRatio a, CheckRatio b) { return a.Rank() >= b.Rank() ? a : b; }

  friend constexpr bool operator==(CheckRatio a, CheckRatio b) {
    return a.state_ == b.state_ && a.ratio_ == b.ratio_;
  }

 private:
  constexpr CheckRatio(State state, float ratio) : state_(state), ratio_(ratio) {}
  constexpr double Rank() const {
    return state_ == State::NotAsked ? -1e300 : (state_ == State::NotChecked ? 1e300 : static_cast<double>(ratio_));
  }

  State state_ = State::Formed;
  float ratio_ = 0;
};

// A bending and a shear check ratio.
struct CheckRatioPair {
  CheckRatio M;  // bending
  CheckRatio Q;  // shear
};

// The check ratios the section design leaves in a frame member or truss
// record: bending and shear under each case the check-ratio file lists, and
// the governing pair of the three. The design run clears them before it
// designs any kind; every kind then only raises them.
struct MemberCheckRatios {
  // The cases, in the order the check-ratio file writes their pairs.
  enum Case : std::size_t { Long, ShortX, ShortY, CaseCount };

  CheckRatioPair Max;                          // the largest bending and shear ratio of the cases
  std::array<CheckRatioPair, CaseCount> Cases{};  // long-term, short-term X, short-term Y

  // Every ratio in one state.
  static constexpr MemberCheckRatios All(CheckRatio r) {
    MemberCheckRatios out;
    out.Max = {r, r};
    for (CheckRatioPair& c : out.Cases) c = {r, r};
    return out;
  }
};

}  // namespace zelk::model
