/*
 * Builds one shop article from a JSON object, reading each member under a key of the same name.
 */
#include "tables/TableGoods.h"

#include <nlohmann/json.hpp>

#include "core/JsonField.h"

namespace Table {

using QCore::JsonField;

TableGoods TableGoods::FromJson(const nlohmann::json& obj) {
    JsonField::RequireObject(obj, TableName);
    TableGoods r;
    JsonField::Read(obj, "ProductId", r.ProductId);
    // BuyType and GoodsType are int members, so the reader deals in numbers, not in the
    // enumerators.
    JsonField::Read(obj, "BuyType", r.BuyType);
    JsonField::Read(obj, "GoodsType", r.GoodsType);
    JsonField::Read(obj, "Tip", r.Tip);
    JsonField::Read(obj, "Quantity", r.Quantity);
    JsonField::Read(obj, "Unlock", r.Unlock);
    JsonField::Read(obj, "AppStoreID", r.AppStoreID);
    JsonField::Read(obj, "GooglePlayId", r.GooglePlayId);
    JsonField::Read(obj, "EffectValue", r.EffectValue);
    return r;
}

}  // namespace Table
