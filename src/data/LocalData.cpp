/*
 * Holds the one loaded player record and moves it between storage, the actions and the save timer.
 * GetUser loads it on first use, and loading falls back to a fresh record when the stored text
 * cannot be read. HandleAction unpacks boxed arguments, runs the action and marks the record for
 * saving. Save only sets a flag, Update counts the timer down, and TrySave writes once both allow
 * it; ForceSave and FlushNow do not wait for the timer.
 */
#include "data/LocalData.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <stdexcept>

#include "core/DateTime.h"
#include "core/LocalKey.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "data/ActionAd.h"
#include "data/ActionBuyGoods.h"
#include "data/ActionClearGame.h"
#include "data/ActionGuide.h"
#include "data/ActionUnlockGame.h"
#include "data/LocalDataSaver.h"
#include "engine/Due.h"
#include "engine/SettingsStore.h"
#include "engine/Teardown.h"
#include "tables/GameCfg.h"

namespace {

const std::any& Arg(const std::vector<std::any>& args, size_t i) {
    if (i >= args.size())
        throw std::out_of_range("action argument " + std::to_string(i) + " is missing");
    return args[i];
}

// any_cast wants the exact type: an int passed where a bool or an enum is expected throws
// bad_any_cast.
template <class T>
T ArgAs(const std::vector<std::any>& args, size_t i) {
    return std::any_cast<T>(Arg(args, i));
}

// The whole text must be one number that fits an int: "12" gives 12, while "12a", an empty text
// and an overflow throw.
int ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("action argument '" + text + "' is not an int");
    return value;
}

// A boxed number or text read as an int.
int ArgAsInt(const std::vector<std::any>& args, size_t i) {
    const std::any& a = Arg(args, i);
    if (const int* v = std::any_cast<int>(&a))
        return *v;
    if (const std::string* s = std::any_cast<std::string>(&a))
        return ParseInt(*s);
    if (const char* const* s = std::any_cast<const char*>(&a))
        return ParseInt(*s);
    // Going through text brings in ParseInt's range check, so a long too big for an int throws
    // instead of being cut off.
    if (const long* v = std::any_cast<long>(&a))
        return ParseInt(std::to_string(*v));
    throw std::bad_any_cast();
}

// Const and plain pointers are different types to std::any, so both are tried. Other contents give
// null, but a missing argument still throws.
const Table::TableGoods* ArgAsGoods(const std::vector<std::any>& args, size_t i) {
    const std::any& a = Arg(args, i);
    if (auto* p = std::any_cast<const Table::TableGoods*>(&a))
        return *p;
    if (auto* p = std::any_cast<Table::TableGoods*>(&a))
        return *p;
    return nullptr;
}

void RunBuyGoods(const std::vector<std::any>& args, bool autoUse) {
    ActionBuyGoods::MessageData msg;
    msg.goods = ArgAsGoods(args, 0);
    msg.autoUse = autoUse;
    ActionBuyGoods::TakeAction(msg);
}

}  // namespace

// An empty account means the record already loaded, or the default one if there is none. Loading
// another account destroys the old record, so references to it must not be kept.
LocalUser& LocalData::GetUser(const std::string& account) {
    if (!data || (!account.empty() && account != data->Account))
        loadLocalData(account);
    return *data;
}

void LocalData::loadLocalData(std::string account) {
    if (account.empty())
        account = DefaultAccount;
    localSaveTimer = Table::GameCfg::LocalDataSaveTime;
    currentKey = LocalKey::DATA_KEY + account;
    std::string content = QCore::QStorage::I().getString(currentKey, "");
    // Registered only while no record is loaded, so switching accounts does not register Reset
    // again.
    if (!data)  // the record goes with the run
        engine::Teardown::Record(Reset);
    // An empty text can also mean that the key holds a value of another kind. That value is kept
    // aside before a save writes over it.
    if (content.empty()) {
        if (auto other = engine::SettingsStore::I().getAsText(currentKey);
            other && !other->empty()) {
            QCore::QLog::LogError("LocalData: the record's key holds a number, not a record");
            KeepUnreadable(currentKey, *other, "the value under the record's key");
        }
    }
    // If the record cannot be built, its text is kept first, and a new record is then made from
    // the account alone.
    try {
        data = std::make_unique<LocalUser>(account, content);
    } catch (const std::exception& e) {
        QCore::QLog::LogError(e.what());
        KeepUnreadable(currentKey, content, "the unreadable record");
        data = std::make_unique<LocalUser>(account);
    }
    // A part without a name stands for the record's own fields, and the full text is kept under
    // the record's key; a named part gets its name added to the key.
    for (const UnreadablePart& part : data->Unreadable) {
        if (part.part.empty()) {
            QCore::QLog::LogError("LocalData: record fields take their defaults: {0}", part.reason);
            KeepUnreadable(currentKey, part.text, "the record as stored");
        } else {
            KeepUnreadable(currentKey + "." + part.part, part.text, part.part + " as stored");
        }
    }
    LocalDataSaver::I();
}

// The next write replaces what could not be read; keep the text under a key of its own:
// `base` + ".unreadable" + the time, "-1", "-2", ... when that is taken.
void LocalData::KeepUnreadable(const std::string& base, const std::string& text,
                               const std::string& what) {
    auto& store = engine::SettingsStore::I();
    std::string stamped = base + ".unreadable" + QCore::DateTime::Now().ToString("yyyyMMddHHmmss");
    std::string key = stamped;
    // The stamp is only exact to the second, so two texts kept by one load can want the same key.
    for (int n = 1; store.hasKey(key); ++n) key = stamped + "-" + std::to_string(n);
    QCore::QStorage::I().setString(key, text);
    QCore::QLog::LogError("LocalData: " + what + " was kept under {0}", key);
}

void LocalData::Update(float dt) {
    if (data)
        localSaveTimer -= dt;
}

// The flag is set even when no record is loaded, and loading does not clear it.
void LocalData::Save() {
    needSave = true;
    if (data)
        LocalDataSaver::I();
}

void LocalData::TrySave() {
    if (data && needSave && localSaveTimer <= 0)
        ForceSave();
    // Still true only when the timer has not run out, since ForceSave clears the flag; the
    // remaining time is then passed on as the next due moment.
    if (data && needSave)
        engine::Due::In(localSaveTimer);
}

void LocalData::ForceSave() {
    if (!data)
        return;
    auto start = std::chrono::steady_clock::now();
    QCore::QStorage::I().setString(currentKey, data->toJson());
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    QCore::QLog::Log("LocalData Save : end, useTime : {0}", ms);
    // Cleared only after the write call has returned, so an exception while building or storing
    // the text leaves the record marked for saving.
    needSave = false;
    localSaveTimer = Table::GameCfg::LocalDataSaveTime;
}

// Flushes the settings store even when the record itself has no changes. ForceSave has cleared the
// flag by then, so a failed flush must set it again.
bool LocalData::FlushNow() {
    if (data && needSave)
        ForceSave();
    if (engine::SettingsStore::I().Flush())
        return true;
    QCore::QLog::LogError("LocalData: the stored settings could not be written to disk");
    if (data)
        needSave = true;  // the next save writes the record again
    return false;
}

void LocalData::HandleAction(ActionType type, const std::vector<std::any>& args) {
    switch (type) {
        case ActionType::UnlockGame: {
            ActionUnlockGame::MessageData msg;
            msg.unlockType = ArgAs<UnlockType>(args, 0);
            msg.unlockId = ArgAsInt(args, 1);
            msg.autoUnlock = ArgAs<bool>(args, 2);
            ActionUnlockGame::TakeAction(msg);
            break;
        }
        case ActionType::ClearGame: {
            ActionClearGame::MessageData msg;
            msg.levelId = ArgAsInt(args, 0);
            msg.time = ArgAsInt(args, 1);
            ActionClearGame::TakeAction(msg);
            break;
        }
        case ActionType::BuyGoods:
            RunBuyGoods(args, false);
            break;
        case ActionType::UseGoods:
            RunBuyGoods(args, true);
            break;
        case ActionType::AddAd:
            ActionAd::TakeAction(ActionAd::MessageData{});
            break;
        case ActionType::Guide: {
            ActionGuide::MessageData msg;
            msg.type = ArgAs<GuideType>(args, 0);
            ActionGuide::TakeAction(msg);
            break;
        }
    }
    // Runs whatever the action's outcome, which is not looked at here; an argument that throws
    // skips it.
    Save();
}

// Drops the record without writing it, so pending changes are lost unless a save ran before.
void LocalData::Reset() {
    data.reset();
    currentKey.clear();
    localSaveTimer = 0;
    needSave = false;
}
