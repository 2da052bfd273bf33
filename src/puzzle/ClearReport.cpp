#include "puzzle/ClearReport.h"

#include "data/LocalData.h"
#include "data/LocalUser.h"
#include "data/NetEvent.h"
#include "data/NetUtils.h"
#include "data/S2CClearGameResponse.h"
#include "puzzle/PlayerPictures.h"

void ClearReport::Send(int levelId) const {
    const int seconds = static_cast<int>((QCore::DateTime::Now() - _startTime).TotalSeconds());
    if (!PlayerPictures::Owns(levelId)) {
        NetUtils::ClearGameLevel(levelId, seconds);
        return;
    }
    // The player's own picture: its clear is kept with the picture, the record is not touched.
    PlayerPictures::MarkCleared(levelId);
    S2CClearGameResponse rep;
    rep.levelId = levelId;
    rep.time = seconds;
    rep.Success();
    LocalData::GetUser("").SendMessage(NetEvent::NetClearGame, rep);
}
