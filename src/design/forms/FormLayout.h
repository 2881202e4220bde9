#pragma once
// Captioned rows for the design dialogs: a label and its control side by
// side, one row under the other, inside a frame or on the form.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::design {

using CaptionLabels = std::vector<std::unique_ptr<forms::Label>>;

class CaptionedRows {
 public:
  // The labels are kept in `labels` (the form's), named lblCaption1, 2, ...
  CaptionedRows(forms::Form& form, CaptionLabels& labels, forms::Control* container, float left, float top,
                float labelWidth, float controlWidth)
      : form_(form), labels_(labels), container_(container), left_(left), y_(top), labelWidth_(labelWidth),
        controlWidth_(controlWidth) {}
  // A label with `caption`, then `control` beside it; the next row below.
  forms::Label& Add(const std::string& caption, forms::Control& control, float height = 300) {
    labels_.push_back(
        std::make_unique<forms::Label>(form_, "lblCaption" + std::to_string(labels_.size() + 1), container_));
    labels_.back()->SetCaption(caption);
    labels_.back()->Move(left_, y_ + 40, labelWidth_, 240);
    control.Move(left_ + labelWidth_, y_, controlWidth_, height);
    y_ += height + 60;
    return *labels_.back();
  }
  float Bottom() const { return y_; }

 private:
  forms::Form& form_;
  CaptionLabels& labels_;
  forms::Control* container_;
  float left_, y_, labelWidth_, controlWidth_;
};

}  // namespace zelk::design
