#pragma once
// The game's rows of the window registry (KITEConfig): the windows, the package items built as
// game classes and the binding steps of the folders above the window framework. The window
// framework cannot name these classes, so the app adds them at start-up, before
// UIManager::InitLoadingUI. The rows go with the run.
//
//   UIRegistry::AddGameRows();   // the main loop's start-up; later calls in the run change nothing
class UIRegistry {
  public:
    static void AddGameRows();
};
