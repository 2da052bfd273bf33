/*
 * Adds an optional goods record to the base response's JSON and reads it back.
 */
#include "data/S2CBuyGameResponse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

nlohmann::ordered_json S2CBuyGameResponse::ToJsonObject() const {
    auto j = NetMessageBase::ToJsonObject();
    if (!goods)
        return j;
    const Table::TableGoods& g = *goods;
    j["goods"] = {{"ProductId", g.ProductId},    {"BuyType", g.BuyType},
                  {"GoodsType", g.GoodsType},    {"Tip", g.Tip},
                  {"Quantity", g.Quantity},      {"Unlock", g.Unlock},
                  {"AppStoreID", g.AppStoreID},  {"GooglePlayId", g.GooglePlayId},
                  {"EffectValue", g.EffectValue}};
    return j;
}

void S2CBuyGameResponse::ReadJson(const nlohmann::json& obj) {
    NetMessageBase::ReadJson(obj);
    auto it = obj.find("goods");
    // Matches the writer, which leaves the member out when there are no goods; the field then
    // stays as it was.
    if (it == obj.end() || it->is_null())
        return;
    // ReadPayload catches this, logs it and returns false, so the listener gets nullopt.
    if (!it->is_object())
        throw std::runtime_error("member 'goods' is not an object");
    goods = Table::TableGoods::FromJson(*it);
}
