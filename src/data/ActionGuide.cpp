/*
 * Lets CompGuide move on from the given step, then marks the reply successful in every case and
 * sends it.
 */
#include "data/ActionGuide.h"

#include "data/CompGuide.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/S2CGuideResponse.h"

bool ActionGuide::TakeAction(const MessageData& msg) {
    LocalUser& user = LocalData::GetUser("");
    S2CGuideResponse rep;
    LocalData::GetComp<CompGuide>().SetNextStep(msg.type, rep);
    rep.Success();
    user.SendMessage(NetEvent::NetAddAD, rep);
    return true;
}
