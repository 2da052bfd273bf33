#pragma once
// Every call a lower folder makes into a higher one, in one table, installed in this order:
//   the blur behind pop-ups           QCore::Utils::blurEffectFactory   SimpleBlurEffect
//   the toolkit's click sound         gui::Button's sound player        the audio manager
//   the credit of a verified purchase PaySDK::CreditGoods               PurchaseCredit::Credit
//   a window's rewarded video         UIWindow::VideoRequest            the ad gate
//   the record's notices              RecordNotice's presenter          a RecordPresenter
// Install sets each for the run (each records its removal with the tear-down) and, in debug
// builds, throws when one is still unset. The app's wiring step calls it at start-up; the
// screens' test worlds call it too, so they run with the same hooks as the game.
//
//   LayerHooks::Install();
#include <string>
#include <vector>

class LayerHooks {
  public:
    static void Install();
    // The names of the hooks not set now, in table order (empty once Install has run).
    static std::vector<std::string> Unset();
    // Throws std::logic_error naming every hook not set now.
    static void Check();
};
