/*
 * Gets a waiting change of the record written on focus loss, pause and destruction; regaining
 * focus or resuming writes nothing.
 */
#include "data/LocalDataSaver.h"

#include "data/LocalData.h"

void LocalDataSaver::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        LocalData::FlushNow();
}

void LocalDataSaver::OnApplicationPause(bool paused) {
    if (paused)
        LocalData::FlushNow();
}

void LocalDataSaver::OnDestroy() {
    QMonoSingleton::OnDestroy();
    LocalData::FlushNow();
}
