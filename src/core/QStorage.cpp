/*
 * Forwards typed reads and writes to the engine's settings store and keeps no state of its own.
 * Keys pass through unchanged, so callers share one set of names, and each getter hands the
 * caller's default on to the store.
 */
#include "core/QStorage.h"

#include "engine/SettingsStore.h"

namespace QCore {

void QStorage::setInt(const std::string& key, int value) {
    engine::SettingsStore::I().setInt(key, value);
}

int QStorage::getInt(const std::string& key, int _default) {
    return engine::SettingsStore::I().getInt(key, _default);
}

void QStorage::setFloat(const std::string& key, float value) {
    engine::SettingsStore::I().setFloat(key, value);
}

float QStorage::getFloat(const std::string& key, float _default) {
    return engine::SettingsStore::I().getFloat(key, _default);
}

void QStorage::setString(const std::string& key, const std::string& value) {
    engine::SettingsStore::I().setString(key, value);
}

std::string QStorage::getString(const std::string& key, const std::string& _default) {
    return engine::SettingsStore::I().getString(key, _default);
}

}  // namespace QCore
