/*
 * Lets the bag apply the goods and sends the reply in either case; the return value is true even
 * for a refusal.
 */
#include "data/ActionBuyGoods.h"

#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/S2CBuyGameResponse.h"

bool ActionBuyGoods::TakeAction(const MessageData& msg) {
    LocalUser& user = LocalData::GetUser("");
    S2CBuyGameResponse rep;
    // Null goods are left to BuyGoods, which marks the reply invalid.
    if (msg.goods)
        rep.goods = *msg.goods;
    if (LocalData::GetComp<CompBag>().BuyGoods(msg.goods, msg.autoUse, rep))
        rep.Success();
    user.SendMessage(NetEvent::NetBuyGoods, rep);
    return true;
}
