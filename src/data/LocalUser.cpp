/*
 * Builds the player record from stored text or from scratch, changes its diamond balance and turns
 * it back into text. Reading goes in two layers: the top-level object first, then the component
 * map, which is JSON text inside the Extra member; toJson reverses this. Parts that fail inside a
 * valid object are collected in Unreadable, while text that is no object throws out of the
 * constructor.
 */
#include "data/LocalUser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/QEventMgr.h"
#include "data/JsonSettings.h"
#include "data/NetMessageBase.h"
#include "data/RecordJson.h"
#include "ui/GameEvent.h"

LocalUser::LocalUser(const std::string& name, const std::string& content) : Account(name) {
    if (content.empty()) {
        CreateNew(name);
        return;
    }
    auto obj = QCore::JsonField::ParseObject(content);
    if (!obj)
        throw std::runtime_error("the stored record reads as null");
    RecordJson in(*obj);
    Info = LocalUserInfo::FromJson(in);
    try {
        // An absent Extra is passed as "", which gives default components and notes no problem.
        Extra.ParseFromString(Info.Extra.value_or(""), Unreadable);
    } catch (const std::exception& e) {
        in.Note(std::string("member 'Extra' is not JSON: ") + e.what());
        Extra.SetDefaultData();
    }
    // The entry for the whole record has an empty key and goes in front of the component entries
    // that ParseFromString has already appended.
    if (!in.Clean())
        Unreadable.insert(Unreadable.begin(), {"", content, in.Reason()});
}

LocalUser::LocalUser(const std::string& name) : Account(name) {
    CreateNew(name);
}

void LocalUser::CreateNew(const std::string& name) {
    QCore::DateTime now = QCore::DateTime::Now();
    Info = LocalUserInfo{};
    Info.RoleName = name;
    Info.RegisterTime = now;
    Info.LoginTime = now;
    Info.SendCloudTime = QCore::DateTime::MinValue;
    Info.LoginDayNum = 1;
    Info.LoginCount = 0;
    Info.Extra = "";
    Info.DiamondValue = 0;
    Extra.SetDefaultData();
}

bool LocalUser::CheckEnough(int quantity) {
    if (quantity < 0 || quantity > Info.DiamondValue)
        return false;
    // With a balance of 100, a quantity of 30 leaves 70 and the event carries -30.
    addDiamond(-quantity);
    return true;
}

void LocalUser::addDiamond(int quantity) {
    // Summed in 64 bits because an int sum could overflow before the clamp sees it.
    const std::int64_t sum = std::int64_t(Info.DiamondValue) + quantity;
    Info.DiamondValue = static_cast<int>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    QCore::QEventMgr::I().dispatchEvent(GameEvent::CashUpdate, std::any(quantity));
}

void LocalUser::SendMessage(const std::string& title, const NetMessageBase& message) {
    QCore::QEventMgr::I().dispatchEvent(title, std::any(message.ToString()));
}

std::string LocalUser::toJson() {
    Info.Extra = Extra.ToJson();
    return JsonSettings{}.Serialize(Info.ToJson());
}
