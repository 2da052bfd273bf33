#pragma once
// Keeps the player record safe when the app goes away: on focus loss, pause or shutdown
// (its object's destruction) a waiting write of the record happens at once and the stored
// settings are flushed (LocalData::FlushNow). LocalData creates it with the record.
#include "core/QMonoSingleton.h"

class LocalDataSaver : public QCore::QMonoSingleton<LocalDataSaver> {
  public:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};
