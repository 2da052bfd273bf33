#pragma once
// What the player owns and how often videos were rewarded: goods entries (the no-ads item,
// the month card; diamond packs only add diamonds), the month card's daily reward, the daily
// video-reward limit, the interstitial gates and whether ads are removed. "Today" is the local
// date "yyyyMMdd" of QCore::DateTime::Now().
//
//   if (CompBag::ClickMainInsetAd(InsetAdPostion::Main)) AdGate::I().ShowInsertAd(...);
//   if (LocalData::GetComp<CompBag>().ExistAllowAd()) ...   // a video reward may be taken now
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "data/IUserComp.h"
#include "data/InsetAdPostion.h"
#include "data/ItemInfo.h"
#include "tables/TableGoods.h"

class S2CBuyGameResponse;

class CompBag : public IUserComp {
  public:
    static constexpr const char* CompName = "CompBag";

    void SetDefaultData(LocalUser& self) override;
    void WriteJson(std::string& out) const override;

    // Whether an interstitial may be shown now at that position (counts the taps of the run).
    // WaitTouch counts the idle time from `lastTouchTime` (the ad gate's).
    static bool ClickMainInsetAd(InsetAdPostion adPostion,
                                 QCore::DateTime lastTouchTime = QCore::DateTime::Now());
    bool ExistAllowAd() const;
    // When ExistAllowAd turns true: the next midnight once today's videos are used up, else
    // lastAdTime.
    QCore::DateTime NextAllowAdTime() const;
    void AddAdRecord();
    bool HaveNoAds() const;
    // Whether the month-card offer is to be shown now (at most once a run).
    bool ExistAllowMonth();
    // Shows the daily reward pop-up when due; null arguments mean the owned card and its goods.
    bool ExistMonthCardReward(const ItemInfo* info, const Table::TableGoods* curGoods);
    bool CheckMonthRecevice(const ItemInfo* itemInfo);
    int GetMonthEffectDays() const;
    // A purchase or video reward (autoUse false) or the daily month-card reward (true).
    bool BuyGoods(const Table::TableGoods* goods, bool autoUse, S2CBuyGameResponse& req);
    bool UseItem(const ItemInfo& entry, const Table::TableGoods& goods);
    void BuyFinish(const Table::TableGoods& goods, const ItemInfo* entry);
    ItemInfo* FindData(const std::function<bool(const ItemInfo&)>& match);

    // Per-run state of the run's bag (not stored).
    bool isShowUI = true;
    int mainClickCount = 0;
    int gameHomeCount = 0;
    int gameNextCount = 0;

    std::vector<ItemInfo> items;
    std::optional<std::vector<std::string>> recevices;  // days the daily reward was taken
    QCore::DateTime lastAdTime;                         // earliest next video reward
    int adCount = 0;
    std::optional<std::string> adDays;  // the day adCount counts
    // Store transactions already credited (not written while empty).
    std::vector<std::string> transactionIds;

    bool HasTransaction(const std::string& transactionId) const;

  protected:
    const char* Name() const override { return CompName; }
    void ReadFields(RecordJson& in) override;
    void ResetFields() override;

  private:
    const ItemInfo* FirstMonthCard() const;
    static std::string Today();
};
