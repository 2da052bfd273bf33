/*
 * Tracks the player's levels by joining the level table, read through Levels and FindLevel, with
 * the player's own entries in levelList. Opening a level appends an UnClear entry, clearing it
 * raises the first entry of its id to a Clear value, and the queries compare both sides. Clearing
 * a normal level also requests the automatic unlock of the next one through NetUtils. Among these
 * methods, only UpdateSelectIndex calls LocalData::Save itself.
 */
#include "data/CompLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "core/QLog.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "data/RecordJson.h"
#include "data/RecordNotice.h"
#include "data/S2CClearGameResponse.h"
#include "data/S2CUnlockGameResponse.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"
#include "tables/DataCache.h"
#include "tables/LevelType.h"

using Table::LevelType;
using Table::TableLevel;

namespace {

bool IsNormal(const TableLevel& l) {
    return l.Type == static_cast<int>(LevelType::Normal);
}

std::vector<const TableLevel*> Levels(const std::function<bool(const TableLevel&)>& match) {
    return Table::DataCache::GetTableDataList<TableLevel>(match);
}

// Compares ids instead of trusting the table's order. An empty list gives null, so a filter's
// result can be passed in unchecked.
const TableLevel* LowestId(const std::vector<const TableLevel*>& levels) {
    auto it =
        std::min_element(levels.begin(), levels.end(),
                         [](const TableLevel* a, const TableLevel* b) { return a->ID < b->ID; });
    return it == levels.end() ? nullptr : *it;
}

// Levels of the same type and tab as `level` with a higher id.
std::vector<const TableLevel*> LaterOfSameKind(const TableLevel& level) {
    return Levels([&](const TableLevel& l) {
        return l.Type == level.Type && l.Level == level.Level && l.ID > level.ID;
    });
}

}  // namespace

void CompLevel::ReadFields(RecordJson& in) {
    in.Read("curTabId", curTabId);
    in.ForEach("levelList", [this](const nlohmann::json& e) {
        QCore::JsonField::RequireObject(e, "levelList");
        LevelInfo info;
        QCore::JsonField::Read(e, "ID", info.ID);
        // The status is stored as its number, so renumbering LevelStatus would change the meaning
        // of records already written.
        int status = static_cast<int>(info.status);
        QCore::JsonField::Read(e, "status", status);
        info.status = static_cast<LevelStatus>(status);
        levelList.push_back(info);
    });
    in.Read("defaultSelectIndex", defaultSelectIndex);
}

void CompLevel::ResetFields() {
    curTabId = 1;
    levelList.clear();
    defaultSelectIndex = 0;
}

void CompLevel::SetDefaultData(LocalUser& /*self*/) {
    curTabId = 1;
    levelList.clear();
}

// Written by hand: the level list is the bulk of the record.
void CompLevel::WriteJson(std::string& out) const {
    auto it = std::back_inserter(out);
    // Doubled braces print as single ones. A new player's record comes out as
    // {"curTabId":1,"levelList":[],"defaultSelectIndex":0}.
    fmt::format_to(it, "{{\"curTabId\":{},\"levelList\":[", curTabId);
    for (size_t i = 0; i < levelList.size(); ++i)
        fmt::format_to(it, "{}{{\"ID\":{},\"status\":{}}}", i ? "," : "", levelList[i].ID,
                       static_cast<int>(levelList[i].status));
    fmt::format_to(it, "],\"defaultSelectIndex\":{}}}", defaultSelectIndex);
}

// The pointer leads into levelList and holds only until the next push_back, which may move the
// entries.
LevelInfo* CompLevel::FindFirst(int id) {
    for (LevelInfo& e : levelList)
        if (e.ID == id)
            return &e;
    return nullptr;
}

const LevelInfo* CompLevel::FindFirst(int id) const {
    return const_cast<CompLevel*>(this)->FindFirst(id);
}

// Looks through all entries of the id, because an UnClear duplicate standing first must not hide a
// cleared one behind it.
bool CompLevel::HasClearedEntry(int id) const {
    return std::any_of(levelList.begin(), levelList.end(), [id](const LevelInfo& e) {
        return e.ID == id && e.status > LevelStatus::UnClear;
    });
}

const TableLevel* CompLevel::FindLevel(int id) {
    return Table::DataCache::GetTableData<TableLevel>(
        [id](const TableLevel& l) { return l.ID == id; });
}

std::vector<const TableLevel*> CompLevel::NormalLevelsOfTab(int tabId) {
    return Levels([tabId](const TableLevel& l) { return l.Level == tabId && IsNormal(l); });
}

bool CompLevel::CheckLevelOpen(const TableLevel& levelInfo) {
    const LevelInfo* entry = FindFirst(levelInfo.ID);
    // A Quantity of zero or less marks a normal level as free. The id comes from a table row, and
    // the automatic path never touches the null response once the row is found.
    if (!entry && IsNormal(levelInfo) && levelInfo.Quantity <= 0) {
        UnlockGameLevel(levelInfo.ID, nullptr, true);
        return true;
    }
    return entry && entry->status >= LevelStatus::UnClear;
}

bool CompLevel::IsLevelClear(int id) const {
    return HasClearedEntry(id);
}

// Counts entries whose status is exactly the given one, so an id with two such entries counts
// twice.
int CompLevel::GetOpenLevelCount(LevelStatus status) const {
    return static_cast<int>(
        std::count_if(levelList.begin(), levelList.end(),
                      [status](const LevelInfo& e) { return e.status == status; }));
}

// The last normal level of a tab has no successor here, since other tabs are not searched; unknown
// ids and levels of other types also give null.
const TableLevel* CompLevel::GetNextLevel(int levelId) const {
    const TableLevel* level = FindLevel(levelId);
    if (!level || !IsNormal(*level))
        return nullptr;
    return LowestId(LaterOfSameKind(*level));
}

// Examines the normal levels of the tab just before only. With curTabId 1, asking for tab 2 needs
// a cleared entry for each normal level of tab 1; asking for tab 1 is false at once.
bool CompLevel::CheckOpenTab(int tabId) const {
    if (curTabId >= tabId)
        return false;
    for (const TableLevel* l : NormalLevelsOfTab(tabId - 1))
        if (!HasClearedEntry(l->ID))
            return false;
    return true;
}

// Unlike CheckOpenTab this includes levels of every type, and it judges each by its first entry. A
// tab without levels counts as all clear.
bool CompLevel::IsTabAllClear(int tabId) const {
    for (const TableLevel* l : Levels([tabId](const TableLevel& l) { return l.Level == tabId; })) {
        const LevelInfo* entry = FindFirst(l->ID);
        if (!entry || entry->status < LevelStatus::Clear1)
            return false;
    }
    return true;
}

bool CompLevel::IsTabLevelClear(int tabId, int clearCount) const {
    std::unordered_set<int> normalIds;
    // The ids are gathered once, so each entry below costs one set lookup instead of a search
    // through the table.
    for (const TableLevel* l : NormalLevelsOfTab(tabId)) normalIds.insert(l->ID);
    auto count = std::count_if(levelList.begin(), levelList.end(), [&](const LevelInfo& e) {
        return normalIds.count(e.ID) && e.status > LevelStatus::UnClear;
    });
    return count >= clearCount;
}

void CompLevel::UpdateSelectIndex(int index) {
    defaultSelectIndex = index;
    LocalData::Save();
}

// A sequential normal level opens once the normal level with the next lower id is cleared.
bool CompLevel::UnlockNormalLevel(const TableLevel& level) const {
    // The tab plays no part in this search, so the first normal level of a tab depends on the last
    // one before it. With normal ids 1, 2 and 5, level 5 needs 2 cleared; level 1 has nothing
    // below it and is refused.
    auto below = Levels([&](const TableLevel& l) { return IsNormal(l) && l.ID < level.ID; });
    auto highest =
        std::max_element(below.begin(), below.end(),
                         [](const TableLevel* a, const TableLevel* b) { return a->ID < b->ID; });
    if (highest == below.end() || !HasClearedEntry((*highest)->ID)) {
        RecordNotice::Tip("09_common_pop10");
        return false;
    }
    return true;
}

// Too few diamonds: the player may go to the shop (confirmed) or is told so (declined).
bool CompLevel::UnlockDiamondLevel(const TableLevel& level) const {
    if (LocalData::GetUser("").CheckEnough(level.Quantity))
        return true;
    // The answer only leads to the shop or a tip. The unlock itself has already failed by
    // returning false, so the player has to ask for the level again.
    RecordNotice::Confirm(
        "09_common_pop03",
        [](const std::any& answer) {
            if (answer.has_value())
                RecordNotice::Window(UIId::ShopUI);
            else
                RecordNotice::Tip("09_common_pop06");
        },
        std::any(&level));
    return false;
}

bool CompLevel::UnlockGameLevel(int unlockId, S2CUnlockGameResponse* rep, bool autoUnlock) {
    const TableLevel* level = FindLevel(unlockId);
    if (!level) {
        if (rep)
            rep->InvalidValue();
        return false;
    }
    LevelInfo entry{unlockId, LevelStatus::UnClear};
    // An automatic unlock skips the conditions and the analytics events. It needs only an id that
    // exists in the table.
    if (autoUnlock) {
        levelList.push_back(entry);
        return true;
    }
    switch (static_cast<LevelType>(level->Type)) {
        case LevelType::Normal:
            if (!UnlockNormalLevel(*level))
                return false;
            break;
        case LevelType::Diamond:
            if (!UnlockDiamondLevel(*level))
                return false;
            break;
        case LevelType::Video:
            break;  // the caller showed the video
    }
    // Reached only after the condition of the level's type has passed, so a refused unlock leaves
    // the list unchanged.
    levelList.push_back(entry);
    if (level->Type == static_cast<int>(LevelType::Diamond))
        AnalyticsSDK::I().LogEvent(RecordEvent::DiamondUnlockLevel);
    else if (level->Type == static_cast<int>(LevelType::Video))
        AnalyticsSDK::I().LogEvent(RecordEvent::ADUnlockLevel);
    return true;
}

// Opens the tab together with its first normal level in table order. The level is looked up before
// anything changes, so a failure keeps the old curTabId. CheckOpenTab is not consulted here; that
// is up to the caller.
bool CompLevel::UnlockTab(int tabId, S2CUnlockGameResponse& rep) {
    auto normals = NormalLevelsOfTab(tabId);
    if (normals.empty()) {
        rep.InvalidValue();
        return false;
    }
    curTabId = tabId;
    levelList.push_back({normals.front()->ID, LevelStatus::UnClear});
    AnalyticsSDK::I().LogEvent(RecordEvent::UnlockTab + std::to_string(tabId));
    return true;
}

bool CompLevel::ClearGameLevel(int levelId, S2CClearGameResponse& rep) {
    const TableLevel* level = FindLevel(levelId);
    if (!level) {
        rep.InvalidValue();
        return false;
    }
    LevelInfo* entry = FindFirst(levelId);
    if (!entry) {
        levelList.push_back({levelId, LevelStatus::UnClear});
        // The entry is taken again from the end of the list, as FindFirst returned null. A level
        // cleared without having been opened gets its entry this way.
        entry = &levelList.back();
    }
    bool knownType = level->Type >= 1 && level->Type <= 3;
    // Adding 3 maps types 1, 2 and 3 to Clear1 (4), Clear2 (5) and Clear3 (6); renumbering either
    // enum breaks this.
    entry->status = knownType ? static_cast<LevelStatus>(level->Type + 3) : LevelStatus::Clear1;
    if (!IsNormal(*level))
        return true;
    // `entry` must not be used after this request, because an unlock can grow levelList and move
    // its elements.
    if (const TableLevel* next = LowestId(LaterOfSameKind(*level)))
        NetUtils::UnlockGame(UnlockType::Level, next->ID, true);
    return true;
}
