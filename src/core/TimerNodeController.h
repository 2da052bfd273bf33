#pragma once
// Drives one text field as a countdown to a wall-clock end time, written minutes:seconds
// ("127:07", "0:59"; minutes are not limited). The owner calls Update() every frame and reads
// IsOver(); Update tells engine::Due when the text next changes. An end time of
// DateTime::MaxValue shows "∞" and never ends.
//
//   TimerNodeController timer(priceText, TimerNodeEndType::DoNothing, "");
//   timer.SetEndTime(bag.lastAdTime);
//   ... every frame: timer.Update(); if (timer.IsOver()) RefreshButton();
//
// The text node is not owned; it must outlive the controller (or be null: nothing is drawn).
#include <string>

#include "core/DateTime.h"
#include "core/TimerNodeEndType.h"

namespace gui {
class Text;
}

namespace QCore {

class TimerNodeController {
  public:
    TimerNodeController(gui::Text* node, TimerNodeEndType endType, std::string endString);

    bool IsOver() const { return _isOver; }
    double LeftTime() const { return _leftTime; }
    DateTime EndTime() const { return _endTime; }
    // Starts a countdown to `endTime` (and shows the text).
    void SetEndTime(DateTime endTime);

    void Update();
    // Re-renders in the current language; an ended countdown shows its end state again.
    void OnLanguageChange();
    void RefreshWithEnd();
    void SetTime(double time);
    // The minutes:seconds text of `time` seconds, each truncated toward zero.
    static std::string FormatTime(double time);

    std::string InfinitasString = "∞";

  private:
    TimerNodeEndType _endType;
    std::string _endString;
    DateTime _endTime = DateTime::MinValue;
    double _leftTime = 0;
    gui::Text* _txtNode;
    bool _isOver = true;
    bool _isMaxTime = false;
};

}  // namespace QCore
