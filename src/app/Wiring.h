#pragma once
// The app's one wiring step, first in the main loop's start-up: the game's rows of the window
// registry (UIRegistry: windows, component classes, asset binders), then every hook between the
// layers (screens/LayerHooks: the blur, the click sound, the purchase credit, the windows' video
// request, the record's presenter). Each is set for the run and goes with its tear-down; debug
// builds throw when a hook is left unset.
//
//   Wiring::Install();
class Wiring {
  public:
    static void Install();
};
