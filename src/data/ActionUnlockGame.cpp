/*
 * Routes the request to UnlockTab or UnlockGameLevel by its type and sends the reply whatever the
 * outcome.
 */
#include "data/ActionUnlockGame.h"

#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/S2CUnlockGameResponse.h"

bool ActionUnlockGame::TakeAction(const MessageData& msg) {
    LocalUser& user = LocalData::GetUser("");
    auto& level = LocalData::GetComp<CompLevel>();
    S2CUnlockGameResponse rep;
    rep.unlockId = msg.unlockId;
    rep.unlockType = msg.unlockType;
    // Stays false for any other unlock type, so such a request is answered without Success.
    bool ok = false;
    if (msg.unlockType == UnlockType::Tab)
        ok = level.UnlockTab(msg.unlockId, rep);
    else if (msg.unlockType == UnlockType::Level)
        ok = level.UnlockGameLevel(msg.unlockId, &rep, msg.autoUnlock);
    if (ok)
        rep.Success();
    user.SendMessage(NetEvent::NetUnlockGame, rep);
    return true;
}
