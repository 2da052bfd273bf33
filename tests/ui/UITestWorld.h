#pragma once
// A headless run of the window framework for tests: the real engine frame loop,
// with a frame behaviour that does what the main loop does for the UI (event
// delivery, then UILoop), the toolkit's root attached, the real assets plus the
// test package "kite/uitest", and small test windows that record their
// life-cycle calls.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <memory>

#include "support/HeadlessEngine.h"
#include "ui/UIManager.h"
#include "ui/UIWindow.h"

namespace uitest {

// Every hook a test window saw, in order ("OnInit", "OnShown", "OnHideEnd",
// "Second", "AnimEnd", "Event:<name>").
class TestWindow : public UIWindow {
  public:
    std::vector<std::string> calls;
    int Count(const std::string& call) const;
    void SetCloseData(std::any data) { _callBackData = std::move(data); }
    const std::any& initParam() const { return _initParam; }
    // Subscribes to `evt` while shown (from OnShown).
    std::string listenTo;

  protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;
    void UpdatePerSecond(float now) override;
    void UIAnimationEnd() override;

  private:
    void OnEvent(const std::any& data);
};

class UIWorld : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a TestWindow for `id` built from the uitest package component
    // `uiName`.
    TestWindow* Register(UIId id, UIType type, const std::string& uiName);
    // Runs n engine frames.
    void Frames(int n = 1);
    void SetFrameDelta(float seconds);
    // Errors logged since SetUp.
    const std::vector<std::string>& errors() const { return _errors; }
    bool LoggedError(const std::string& message) const;

    UIManager& ui() { return UIManager::I(); }

  private:
    std::unique_ptr<testsupport::HeadlessEngine> _engine;
    std::vector<std::string> _errors;
    int _logListener = -1;
};

}  // namespace uitest
