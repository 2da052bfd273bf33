#include "puzzle/ClearReport.h"

#include "data/NetUtils.h"

void ClearReport::Send(int levelId) const {
    const int seconds = static_cast<int>((QCore::DateTime::Now() - _startTime).TotalSeconds());
    NetUtils::ClearGameLevel(levelId, seconds);
}
