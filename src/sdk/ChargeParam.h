#pragma once
// A purchase request of the shop: the goods to buy.
struct ChargeParam {
    int buyGoodsId = 0;  // TableGoods::ProductId
};
