#pragma once
// The player's record: one JSON text under one stored-settings key, loaded or created by the
// first call that needs it and kept for the whole run.
//
//   LocalUser& user = LocalData::GetUser("");          // "" always means DefaultAccount
//   CompBag& bag = LocalData::GetComp<CompBag>();       // CompLevel, CompBag, CompGuide, CompLike
//   LocalData::Save();                                  // mark the record for writing
//
// Save policy: the main loop calls Update(dt) early in every frame and TrySave() as the frame's
// last step; a marked record is written when a second (GameCfg::LocalDataSaveTime) has passed
// since the previous write, so bursts of changes cost one write. FlushNow() writes a waiting
// change at once and flushes the stored settings; it runs when the app loses focus, pauses or
// shuts down (LocalDataSaver) and the app's quit path may call it too.
//
// Gameplay changes go through NetUtils, which runs HandleAction: the action unpacks its boxed
// arguments (a wrong type throws std::bad_any_cast before anything changes), runs, sends its
// response and marks the record.
//
// An unreadable stored record is logged and replaced by a new one; its text is kept under the
// record's key + ".unreadable" + the time ("yyyyMMddHHmmss") so the player's state can be
// recovered. A record that reads only in part keeps what reads; the stored text is kept the
// same way (a component's own text under the record's key + "." + its CompName + ".unreadable"
// + the time).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/ActionType.h"
#include "data/JsonSettings.h"
#include "data/LocalUser.h"

class LocalData {
  public:
    // How the record, its component map and action responses are written (JsonSettings).
    using JsonSettings = ::JsonSettings;
    static inline const JsonSettings JsonSetting{};

    static inline const std::string DefaultAccount = "TessaAccount";
    static inline std::string currentKey;
    static inline std::unique_ptr<LocalUser> data;
    static inline float localSaveTimer = 0;
    static inline bool needSave = false;

    // The loaded record; loads when none is loaded or `account` names another one.
    static LocalUser& GetUser(const std::string& account);
    // The component T of the record (T::CompName: "CompLevel", "CompBag", ...).
    template <class T>
    static T& GetComp() {
        return GetUser("").Extra.Get<T>();
    }

    static void Update(float dt);
    static void Save();
    static void TrySave();
    static void ForceSave();
    // A waiting write happens now, then the stored settings are made durable. False when they
    // could not be (logged; the record stays marked, so the next save writes it again).
    static bool FlushNow();

    static void HandleAction(ActionType type, const std::vector<std::any>& args);

    // Forgets the loaded record without writing it (tests start from a fresh run).
    static void Reset();

  private:
    static void loadLocalData(std::string account);
    static void KeepUnreadable(const std::string& base, const std::string& text,
                               const std::string& what);
};
