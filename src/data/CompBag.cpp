/*
 * Keeps what the player owns and has claimed: items, days with a paid month-card reward, and the
 * counts that limit video rewards and inset ads. BuyGoods handles both purchases and daily claims;
 * a bought month card leads through BuyFinish to a pop-up whose callback comes back as a claim,
 * and UseItem then pays it. Day rules compare the text from Today with stored texts, and
 * CheckMonthRecevice decides both whether a claim is offered and whether it is paid.
 */
#include "data/CompBag.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/QLocalization.h"
#include "core/QLog.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "data/RecordJson.h"
#include "data/RecordNotice.h"
#include "data/S2CBuyGameResponse.h"
#include "tables/DataCache.h"
#include "tables/GameCfg.h"

using QCore::DateTime;
using Table::GameCfg;
using Table::GoodsType;
using Table::TableGoods;

namespace {

// An entry with a member that does not read throws; the bag leaves it out.
ItemInfo ReadItem(const nlohmann::json& e) {
    QCore::JsonField::RequireObject(e, "items");
    ItemInfo item;
    int type = static_cast<int>(item.type);
    QCore::JsonField::Read(e, "id", item.id);
    QCore::JsonField::Read(e, "type", type);
    QCore::JsonField::Read(e, "num", item.num);
    QCore::JsonField::Read(e, "getTimes", item.getTimes);
    item.type = static_cast<GoodsType>(type);
    return item;
}

}  // namespace

void CompBag::ReadFields(RecordJson& in) {
    in.ForEach("items", [this](const nlohmann::json& e) { items.push_back(ReadItem(e)); });
    // Collected aside so that recevices stays unset when the record has no such list, and
    // WriteJson then leaves it out.
    std::vector<std::string> days;
    const bool hasDays = in.ForEach("recevices", [&days](const nlohmann::json& d) {
        if (!d.is_string())
            throw std::runtime_error("not a day text");
        days.push_back(d.get<std::string>());
    });
    if (hasDays)
        recevices = std::move(days);
    in.Read("lastAdTime", lastAdTime);
    in.Read("adCount", adCount);
    in.Read("adDays", adDays);
    in.ForEach("transactionIds", [this](const nlohmann::json& id) {
        if (!id.is_string())
            throw std::runtime_error("not a transaction id text");
        transactionIds.push_back(id.get<std::string>());
    });
}

void CompBag::ResetFields() {
    *this = CompBag{};
}

void CompBag::SetDefaultData(LocalUser& /*self*/) {
    items.clear();
}

void CompBag::WriteJson(std::string& out) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ItemInfo& i : items)
        list.push_back({{"id", i.id},
                        {"type", static_cast<int>(i.type)},
                        {"num", i.num},
                        {"getTimes", i.getTimes.ToIso8601()}});
    nlohmann::ordered_json j;
    j["items"] = std::move(list);
    if (recevices)
        j["recevices"] = *recevices;
    j["lastAdTime"] = lastAdTime.ToIso8601();
    j["adCount"] = adCount;
    if (adDays)
        j["adDays"] = *adDays;
    if (!transactionIds.empty())
        j["transactionIds"] = transactionIds;
    out += LocalData::JsonSetting.Serialize(j);
}

std::string CompBag::Today() {
    // Stored days are compared with this text, so another format would make today's claims and ad
    // count look like those of another day.
    return DateTime::Now().ToString("yyyyMMdd");
}

bool CompBag::ClickMainInsetAd(InsetAdPostion adPostion, DateTime lastTouchTime) {
    // Below the required number of cleared levels the call returns before any click is counted.
    if (LocalData::GetComp<CompLevel>().GetOpenLevelCount(LevelStatus::Clear1) <
        GameCfg::AD_ALLOW_PLAY_LEVEL)
        return false;
    CompBag& bag = LocalData::GetComp<CompBag>();
    switch (adPostion) {
        case InsetAdPostion::WaitTouch:
            return (DateTime::Now() - lastTouchTime).TotalSeconds() >
                   GameCfg::TOUCH_SECOND_INTERVAL;
        case InsetAdPostion::Main:
            // Counts first, then tests: an interval of 3 would give true on calls 3, 6 and 9.
            return ++bag.mainClickCount % GameCfg::MAIN_CLICK_INTERVAL == 0;
        case InsetAdPostion::Game:
            return ++bag.gameHomeCount % GameCfg::GAME_HOME_INTERVAL == 0;
        case InsetAdPostion::GameNext:
            return ++bag.gameNextCount % GameCfg::GAME_NEXT_INTERVAL == 0;
    }
    return false;
}

bool CompBag::ExistAllowAd() const {
    // An unset adDays also compares as unequal, so the first video ever and the first of a day
    // skip both the limit and the waiting time.
    if (Today() != adDays)
        return true;
    if (adCount >= GameCfg::AD_LIMIT)
        return false;
    return lastAdTime < DateTime::Now();
}

DateTime CompBag::NextAllowAdTime() const {
    // At the limit the next chance is the start of tomorrow; otherwise it is the stored time,
    // which may already be past.
    if (Today() == adDays && adCount >= GameCfg::AD_LIMIT)
        return DateTime::Now().Date().AddDays(1);
    return lastAdTime;
}

void CompBag::AddAdRecord() {
    // Despite its name the field holds the moment from which the next video is allowed, not when
    // the last was taken.
    lastAdTime = DateTime::Now().AddMinutes(GameCfg::AD_INTERVAL);
    std::string today = Today();
    if (today == adDays) {
        ++adCount;
    } else {
        adCount = 1;
        adDays = today;
    }
    QCore::QLog::Log("下一次广告产生时间:" + lastAdTime.ToIso8601());
}

bool CompBag::HasTransaction(const std::string& transactionId) const {
    return std::find(transactionIds.begin(), transactionIds.end(), transactionId) !=
           transactionIds.end();
}

bool CompBag::HaveNoAds() const {
    return std::any_of(items.begin(), items.end(), [](const ItemInfo& i) {
        return i.type == GoodsType::NoAd || i.type == GoodsType::MonthCard;
    });
}

const ItemInfo* CompBag::FirstMonthCard() const {
    auto it = std::find_if(items.begin(), items.end(),
                           [](const ItemInfo& i) { return i.type == GoodsType::MonthCard; });
    return it == items.end() ? nullptr : &*it;
}

bool CompBag::ExistAllowMonth() {
    if (!isShowUI)
        return false;
    double days = (DateTime::Now() - LocalData::GetUser("").Info.RegisterTime).TotalDays();
    if (!GameCfg::IS_MONTH_CARD || days < GameCfg::MONTH_EFFECT_DAYS)
        return false;
    // Cleared only after the age check, so a player who is still too new keeps the offer for
    // later.
    isShowUI = false;
    return FirstMonthCard() == nullptr;
}

bool CompBag::CheckMonthRecevice(const ItemInfo* itemInfo) {
    if (!itemInfo)
        return false;
    // UseItem appends to this list without a check of its own and relies on its being created
    // here.
    if (!recevices)
        recevices.emplace();
    if (std::find(recevices->begin(), recevices->end(), Today()) != recevices->end())
        return false;
    DateTime now = DateTime::Now();
    // Refuses when the clock stands before the purchase, where the day difference would be
    // negative.
    if (now < itemInfo->getTimes)
        return false;
    // With num 30, a claim 12 whole days after getTimes passes, and one after 31 does not.
    return itemInfo->num >= (now - itemInfo->getTimes).Days();
}

int CompBag::GetMonthEffectDays() const {
    const ItemInfo* card = FirstMonthCard();
    // A card with num 30 and 12 whole days passed gives 18.
    return card ? card->num - (DateTime::Now() - card->getTimes).Days() : 0;
}

bool CompBag::ExistMonthCardReward(const ItemInfo* info, const TableGoods* curGoods) {
    if (!info)
        info = FirstMonthCard();
    if (!CheckMonthRecevice(info))
        return false;
    // A caller without the table row gets it by the item's id, which BuyGoods took from ProductId.
    if (!curGoods) {
        int id = info->id;
        curGoods = Table::DataCache::GetTableData<TableGoods>(
            [id](const TableGoods& g) { return g.ProductId == id; });
    }
    if (!curGoods)
        return false;
    PopInfo pop;
    pop.title = QCore::QLocalization::I().Local("09_common_pop07", GetMonthEffectDays());
    pop.state = PopState::reward;
    pop.diamond = curGoods->EffectValue;
    // Captures a copy, since the pop-up may call back after curGoods is gone; the reward is paid
    // then, not here.
    pop.callback = [goods = *curGoods](const std::any&) { NetUtils::UseGoods(&goods); };
    RecordNotice::Pop(std::move(pop));
    return true;
}

bool CompBag::BuyGoods(const TableGoods* goods, bool autoUse, S2CBuyGameResponse& req) {
    if (!goods) {
        req.InvalidValue();
        return false;
    }
    int id = goods->ProductId;
    ItemInfo* entry = FindData([id](const ItemInfo& i) { return i.id == id; });
    if (autoUse) {
        // Fails alike for goods never bought and for a reward already taken today.
        if (entry && UseItem(*entry, *goods))
            return true;
        req.SetActionError(4001, QCore::QLocalization::I().Local("09_common_pop06"), true);
        return false;
    }
    ItemInfo created{id, static_cast<GoodsType>(goods->GoodsType), goods->Quantity,
                     DateTime::Now()};
    if (entry)
        entry->num += goods->Quantity;
    // Diamonds go straight to the balance and add no item; with no entry to pass on, BuyFinish
    // gets the local `created`.
    if (goods->GoodsType == static_cast<int>(GoodsType::Diamond)) {
        LocalData::GetUser("").addDiamond(goods->Quantity);
    } else if (!entry) {
        items.push_back(created);
        // push_back may move the items, so the pointer is taken afterwards and holds until the
        // list next changes.
        entry = &items.back();
    }
    BuyFinish(*goods, entry ? entry : &created);
    return true;
}

bool CompBag::UseItem(const ItemInfo& entry, const TableGoods& goods) {
    if (!CheckMonthRecevice(&entry))
        return false;
    recevices->push_back(Today());
    LocalData::GetUser("").addDiamond(goods.EffectValue);
    return true;
}

void CompBag::BuyFinish(const TableGoods& goods, const ItemInfo* entry) {
    // The reward pop-up takes the place of the tip; a card whose reward for today is already taken
    // falls through to the tip.
    if (goods.GoodsType == static_cast<int>(GoodsType::MonthCard) &&
        ExistMonthCardReward(entry, &goods))
        return;
    bool diamond = goods.GoodsType == static_cast<int>(GoodsType::Diamond);
    RecordNotice::Tip("09_common_pop05", diamond ? goods.Quantity : 0);
}

ItemInfo* CompBag::FindData(const std::function<bool(const ItemInfo&)>& match) {
    auto it = std::find_if(items.begin(), items.end(), match);
    return it == items.end() ? nullptr : &*it;
}
