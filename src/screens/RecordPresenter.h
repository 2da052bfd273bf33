#pragma once
// Shows what the player record reports: its notices (tips, confirmations, the common pop-up,
// windows) through the window manager, handed over as they are raised, and the "music/get"
// sound when diamonds are gained. One lives as long as the screens do (the main loop holds it;
// test worlds hold their own).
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
