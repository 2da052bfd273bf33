#include "data/CompLike.h"

#include "core/QLog.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/RecordJson.h"
#include "ui/UIManager.h"

void CompLike::Parse(LocalUser& /*self*/, const std::string& data) {
    CompLike parsed;
    try {
        if (auto obj = RecordJson::ParseObject(data)) {
            RecordJson::Read(*obj, "HasLiked", parsed.HasLiked);
            RecordJson::Read(*obj, "ShowTab1", parsed.ShowTab1);
            RecordJson::Read(*obj, "ShowTab2", parsed.ShowTab2);
        }
    } catch (const std::exception& e) {
        QCore::QLog::LogError("parse CompLike error! -- {0} : {1}", data, e.what());
        parsed = CompLike{};
    }
    HasLiked = parsed.HasLiked;
    ShowTab1 = parsed.ShowTab1;
    ShowTab2 = parsed.ShowTab2;
}

void CompLike::SetDefaultData(LocalUser& /*self*/) {
    HasLiked = false;
    ShowTab1 = false;
    ShowTab2 = false;
}

nlohmann::ordered_json CompLike::ToJson() const {
    return {{"HasLiked", HasLiked},
            {"ShowTab1", ShowTab1},
            {"ShowTab2", ShowTab2},
            {"LikeDiamondCount", LikeDiamondCount}};
}

void CompLike::TryShow() {
    if (HasLiked)
        return;
    auto& level = LocalData::GetComp<CompLevel>();
    if (!ShowTab1 && level.IsTabAllClear(1)) {
        UIManager::I().ShowUI(UIId::Like);
        ShowTab1 = true;
        LocalData::Save();
    } else if (!ShowTab2 && level.IsTabLevelClear(2, Tab2ClearCount)) {
        UIManager::I().ShowUI(UIId::Like);
        ShowTab2 = true;
        LocalData::Save();
    }
}

void CompLike::OnClickLike() {
    LikeClickTime = QCore::DateTime::Now();
}

bool CompLike::OnAppResume() {
    if (HasLiked)
        return true;
    if ((QCore::DateTime::Now() - LikeClickTime).TotalSeconds() < 4) {
        LikeClickTime = QCore::DateTime::MaxValue;
        UIManager::I().ShowTip("rating_failed");
        return false;
    }
    HasLiked = true;
    LocalData::GetUser("").addDiamond(LikeDiamondCount);
    LocalData::Save();
    return true;
}
