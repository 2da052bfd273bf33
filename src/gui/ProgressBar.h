#pragma once
// A bar that shows value / max: its child "bar" is stretched over the share of its full width,
// and its child "title" (if any) shows the percentage.
#include "gui/Component.h"

namespace gui {

class ProgressBar : public Component {
  public:
    float value() const { return _value; }
    float max() const { return _max; }
    void SetValue(float value);
    void SetMax(float max);
    void ConstructFromXML() override;

  private:
    void Update();
    float _value = 0;
    float _max = 100;
    float _barFullWidth = -1;
};

}  // namespace gui
