#pragma once
// Shows what the player record reports: its notices (tips, confirmations, the common pop-up,
// windows) through the window manager, handed over as they are raised, and the "music/get"
// sound when diamonds are gained. The run's one is made by the layer hooks (screens/LayerHooks)
// and lives until the run's tear-down.
//
//   RecordPresenter presenter;   // listens from now until it goes
#include <any>

struct RecordNotice;

class RecordPresenter {
  public:
    RecordPresenter();
    ~RecordPresenter();
    RecordPresenter(const RecordPresenter&) = delete;
    RecordPresenter& operator=(const RecordPresenter&) = delete;

  private:
    static void Show(const RecordNotice& notice);
    void OnCashUpdate(const std::any& data);
};
