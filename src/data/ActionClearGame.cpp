/*
 * Passes the cleared level to CompLevel along with the reply, and sends that reply whether or not
 * the level was accepted. The analytics event is logged for accepted clears alone, before the
 * reply goes out.
 */
#include "data/ActionClearGame.h"

#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/S2CClearGameResponse.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"

bool ActionClearGame::TakeAction(const MessageData& msg) {
    LocalUser& user = LocalData::GetUser("");
    S2CClearGameResponse rep;
    rep.levelId = msg.levelId;
    rep.time = msg.time;
    if (LocalData::GetComp<CompLevel>().ClearGameLevel(msg.levelId, rep)) {
        rep.Success();
        AnalyticsSDK::I().LogEvent(RecordEvent::ClearGame + std::to_string(msg.levelId), "time",
                                   std::to_string(msg.time));
    }
    user.SendMessage(NetEvent::NetClearGame, rep);
    return true;
}
