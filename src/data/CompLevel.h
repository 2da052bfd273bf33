#pragma once
// The player's level progress: which levels are opened and cleared, the highest opened tab and
// the tab the main screen showed last. The level table says what exists; this says what the
// player did. A level may have several entries (an automatic unlock appends without looking);
// lookups by id take the first, "cleared" means any entry of the id above UnClear.
//
//   auto& levels = LocalData::GetComp<CompLevel>();
//   if (levels.CheckLevelOpen(*record)) ...      // opens a free normal level on first ask
#include <string>
#include <vector>

#include "data/IUserComp.h"
#include "data/LevelInfo.h"
#include "tables/TableLevel.h"

class S2CUnlockGameResponse;
class S2CClearGameResponse;

class CompLevel : public IUserComp {
  public:
    static constexpr const char* CompName = "CompLevel";

    void SetDefaultData(LocalUser& self) override;
    void WriteJson(std::string& out) const override;

    // Whether the level may be played now; a free normal level opens here on first ask (no
    // response, no save request: it is written with the next save).
    bool CheckLevelOpen(const Table::TableLevel& levelInfo);
    bool IsLevelClear(int id) const;
    int GetOpenLevelCount(LevelStatus status) const;
    // The next normal level of the same tab (lowest id above), or null.
    const Table::TableLevel* GetNextLevel(int levelId) const;
    // Whether tab `tabId` may be opened: not open yet and every normal level before it cleared.
    bool CheckOpenTab(int tabId) const;
    bool IsTabAllClear(int tabId) const;
    bool IsTabLevelClear(int tabId, int clearCount) const;
    void UpdateSelectIndex(int index);

    // Operations of the unlock and clear actions. `rep` may be null for an automatic unlock.
    bool UnlockGameLevel(int unlockId, S2CUnlockGameResponse* rep, bool autoUnlock);
    bool UnlockTab(int tabId, S2CUnlockGameResponse& rep);
    bool ClearGameLevel(int levelId, S2CClearGameResponse& rep);

    int curTabId = 1;
    std::vector<LevelInfo> levelList;
    int defaultSelectIndex = 0;

  protected:
    const char* Name() const override { return CompName; }
    void ReadFields(RecordJson& in) override;
    void ResetFields() override;

  private:
    LevelInfo* FindFirst(int id);
    const LevelInfo* FindFirst(int id) const;
    bool HasClearedEntry(int id) const;
    bool UnlockNormalLevel(const Table::TableLevel& level) const;
    bool UnlockDiamondLevel(const Table::TableLevel& level) const;
    // Normal levels of the tab, in table order.
    static std::vector<const Table::TableLevel*> NormalLevelsOfTab(int tabId);
    static const Table::TableLevel* FindLevel(int id);
};
