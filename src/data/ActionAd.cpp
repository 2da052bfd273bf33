/*
 * Updates the bag before it sends the reply, so a listener reads the new count; the message's
 * content is unused.
 */
#include "data/ActionAd.h"

#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"

bool ActionAd::TakeAction(const MessageData& /*msg*/) {
    LocalUser& user = LocalData::GetUser("");
    LocalData::GetComp<CompBag>().AddAdRecord();
    NetMessageBase rep;
    rep.Success();
    user.SendMessage(NetEvent::NetAddAD, rep);
    return true;
}
