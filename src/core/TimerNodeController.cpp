/*
 * Turns the time left until an end time into text on a node. SetEndTime clears the two stop flags
 * and refreshes at once; each later Update rewrites the text until it sets one of the flags, and
 * from then on returns early. A change of language clears the flags again, so Update passes
 * through its last branch once more and writes the text anew.
 */
#include "core/TimerNodeController.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "core/QLocalization.h"
#include "engine/Due.h"
#include "gui/Text.h"

namespace QCore {

TimerNodeController::TimerNodeController(gui::Text* node, TimerNodeEndType endType,
                                         std::string endString)
    : _endType(endType), _endString(std::move(endString)), _txtNode(node) {}

void TimerNodeController::SetEndTime(DateTime endTime) {
    _endTime = endTime;
    _isOver = false;
    _isMaxTime = false;
    // An earlier countdown of type Hide may have left the node hidden.
    if (_txtNode)
        _txtNode->SetVisible(true);
    Update();
}

void TimerNodeController::Update() {
    if (_isOver || _isMaxTime)
        return;
    if (_endTime == DateTime::MaxValue) {
        _isMaxTime = true;
        if (_txtNode)
            _txtNode->SetText(InfinitasString);
        return;
    }
    _leftTime = (_endTime - DateTime::Now()).TotalSeconds();
    // With 12.3 s left the text is 0:12 and the wait 0.301 s, so the next Update finds about
    // 11.999 s and writes 0:11.
    if (_leftTime > 0) {
        SetTime(_leftTime);
        // The text shows whole seconds: it changes as the next one passes.
        engine::Due::In(_leftTime - std::floor(_leftTime) + 0.001);
        return;
    }
    _leftTime = 0;
    // Set first, because RefreshWithEnd returns unless the countdown is over.
    _isOver = true;
    RefreshWithEnd();
}

void TimerNodeController::OnLanguageChange() {
    _isOver = false;
    _isMaxTime = false;
    Update();
}

void TimerNodeController::RefreshWithEnd() {
    if (!_txtNode || !_isOver)
        return;
    switch (_endType) {
        case TimerNodeEndType::SetString:
            _txtNode->SetVisible(true);
            _txtNode->SetText(QLocalization::I().Local(_endString));
            break;
        case TimerNodeEndType::Hide:
            _txtNode->SetVisible(false);
            break;
        case TimerNodeEndType::DoNothing:
            SetTime(0);
            break;
    }
}

void TimerNodeController::SetTime(double time) {
    if (_txtNode)
        _txtNode->SetText(FormatTime(time));
}

std::string TimerNodeController::FormatTime(double time) {
    auto whole = static_cast<std::int64_t>(time);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace QCore
