#pragma once
// The rating prompt: opens the Like window after a cleared level when tab 1 is complete or
// five normal levels of tab 2 are cleared (each at most once per record), and pays
// LikeDiamondCount diamonds when the player comes back from the store page at least 4 seconds
// after tapping "rate".
#include <string>

#include "core/DateTime.h"
#include "data/IUserComp.h"

class CompLike : public IUserComp {
  public:
    static constexpr const char* CompName = "CompLike";

    void SetDefaultData(LocalUser& self) override;
    void WriteJson(std::string& out) const override;

    void TryShow();
    // Remembers the tap; opening the store page is the device bridge's part.
    void OnClickLike();
    // True when rewarded (now or before); false shows "rating_failed".
    bool OnAppResume();

    bool HasLiked = false;
    bool ShowTab1 = false;
    bool ShowTab2 = false;
    int LikeDiamondCount = 100;  // written, never read back

  protected:
    const char* Name() const override { return CompName; }
    void ReadFields(RecordJson& in) override;
    void ResetFields() override;

  private:
    QCore::DateTime LikeClickTime = QCore::DateTime::MaxValue;
    int Tab2ClearCount = 5;
};
