#include "tables/TableGoods.h"

#include <nlohmann/json.hpp>

#include "tables/TableJson.h"

namespace Table {

TableGoods TableGoods::FromJson(const nlohmann::json& obj) {
    TableJson::RequireObject(obj, TableName);
    TableGoods r;
    TableJson::Read(obj, "ProductId", r.ProductId);
    TableJson::Read(obj, "BuyType", r.BuyType);
    TableJson::Read(obj, "GoodsType", r.GoodsType);
    TableJson::Read(obj, "Tip", r.Tip);
    TableJson::Read(obj, "Quantity", r.Quantity);
    TableJson::Read(obj, "Unlock", r.Unlock);
    TableJson::Read(obj, "AppStoreID", r.AppStoreID);
    TableJson::Read(obj, "GooglePlayId", r.GooglePlayId);
    TableJson::Read(obj, "EffectValue", r.EffectValue);
    return r;
}

}  // namespace Table
