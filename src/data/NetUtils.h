#pragma once
// The entry points through which screens and services change the player record. Each packs
// its arguments and runs the matching action at once (LocalData::HandleAction); the action's
// response arrives as an event (NetEvent) at the start of the next frame, its payload the
// response's JSON text (read it back with NetMessageBase::FromPayload<T>).
//
//   NetUtils::ClearGameLevel(level->ID, seconds);   // "NetUnlockGame" (next level), "NetClearGame"
//   NetUtils::UnlockGame(UnlockType::Level, id, false);
#include "data/GuideType.h"
#include "data/UnlockType.h"
#include "tables/TableGoods.h"

class NetUtils {
  public:
    static void UnlockGame(UnlockType unlockType, int unlockId, bool autoUnlock);
    static void ClearGameLevel(int levelId, int time);
    // A completed purchase or a watched video for a shop article.
    static void BuyGoods(const Table::TableGoods* goods);
    // The month card's daily reward.
    static void UseGoods(const Table::TableGoods* goods);
    static void AddAdRecord();
    static void UpdateGuide(GuideType step);
};
