#include "data/ActionClearGame.h"

#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/S2CClearGameResponse.h"

bool ActionClearGame::TakeAction(const MessageData& msg) {
    LocalUser& user = LocalData::GetUser("");
    S2CClearGameResponse rep;
    rep.levelId = msg.levelId;
    rep.time = msg.time;
    if (LocalData::GetComp<CompLevel>().ClearGameLevel(msg.levelId, rep))
        rep.Success();
    user.SendMessage(NetEvent::NetClearGame, rep);
    return true;
}
