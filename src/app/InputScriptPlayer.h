#pragma once
// Plays an InputScript on the running game: each step reaches the game in its frame, as if from
// the device (touches and keys through the engine's input, the network through the device),
// screenshots are written from that frame's picture and quit ends the run after its frame.
// A headless run that writes no --screenshot of its own draws only the script's screenshot frames
// (nobody sees the others), so long scripts run fast.
//
//   engine::GameObject::Create("InputScript")->AddComponent<InputScriptPlayer>(script);
#include <cstddef>
#include <string>

#include "app/InputScript.h"
#include "engine/Behaviour.h"

class InputScriptPlayer : public engine::Behaviour {
  public:
    explicit InputScriptPlayer(InputScript script);
    ~InputScriptPlayer() override;

    void Start() override;
    void Update() override;
    // Steps are counted in frames: frames go on until the last step's.
    void ReportDue() override;

    // The frame of the first screenshot the run ended before, or 0 when every one was written.
    int MissedScreenshot() const;
    // The first screenshot that could not be written, or "" when none failed.
    const std::string& FailedScreenshot() const { return _failedShot; }

  private:
    // Hands the input of every step up to `frame` to the engine (it is seen in the next poll).
    void Feed(int frame);
    // The frame's picture is drawn: its screenshots.
    void AfterRender();
    static void Inject(const InputScript::Step& step);
    bool HasStep(InputScript::Kind kind, int frame) const;

    InputScript _script;
    std::size_t _fed = 0;    // steps handed out so far
    std::size_t _shots = 0;  // steps up to the last frame drawn
    int _renderHook = -1;
    bool _drawOnlyShots = false;
    std::string _failedShot;
};
