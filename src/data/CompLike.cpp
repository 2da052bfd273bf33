/*
 * Decides when the Like window opens and when its reward is paid. TryShow checks the progress held
 * by CompLevel, OnClickLike stamps the time of the tap, and OnAppResume measures the time since
 * that stamp and pays. Once HasLiked is set, TryShow and OnAppResume return early, so the reward
 * is paid once.
 */
#include "data/CompLike.h"

#include <nlohmann/json.hpp>

#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/RecordJson.h"
#include "data/RecordNotice.h"
#include "sdk/DeviceMgr.h"
#include "tables/GameCfg.h"

void CompLike::ReadFields(RecordJson& in) {
    in.Read("HasLiked", HasLiked);
    in.Read("ShowTab1", ShowTab1);
    in.Read("ShowTab2", ShowTab2);
}

void CompLike::ResetFields() {
    HasLiked = false;
    ShowTab1 = false;
    ShowTab2 = false;
}

void CompLike::SetDefaultData(LocalUser& /*self*/) {
    HasLiked = false;
    ShowTab1 = false;
    ShowTab2 = false;
}

void CompLike::WriteJson(std::string& out) const {
    nlohmann::ordered_json j = {{"HasLiked", HasLiked},
                                {"ShowTab1", ShowTab1},
                                {"ShowTab2", ShowTab2},
                                {"LikeDiamondCount", LikeDiamondCount}};
    out += LocalData::JsonSetting.Serialize(j);
}

void CompLike::TryShow() {
    if (HasLiked)
        return;
    auto& level = LocalData::GetComp<CompLevel>();
    // Opens at most one window per call: if both conditions hold, tab 2 waits for the next call.
    if (!ShowTab1 && level.IsTabAllClear(1)) {
        RecordNotice::Window(UIId::Like);
        ShowTab1 = true;
        LocalData::Save();
    } else if (!ShowTab2 && level.IsTabLevelClear(2, Tab2ClearCount)) {
        RecordNotice::Window(UIId::Like);
        ShowTab2 = true;
        LocalData::Save();
    }
}

void CompLike::OnClickLike() {
    DeviceMgr::OpenURL(Table::GameCfg::GP_URL);
    LikeClickTime = QCore::DateTime::Now();
}

bool CompLike::OnAppResume() {
    if (HasLiked)
        return true;
    // Without a tap the stamp is MaxValue, so the difference is negative and fails too. Coming
    // back after 3 seconds clears the stamp, and a new tap is needed.
    if ((QCore::DateTime::Now() - LikeClickTime).TotalSeconds() < 4) {
        LikeClickTime = QCore::DateTime::MaxValue;
        RecordNotice::Tip("rating_failed");
        return false;
    }
    HasLiked = true;
    LocalData::GetUser("").addDiamond(LikeDiamondCount);
    LocalData::Save();
    return true;
}
