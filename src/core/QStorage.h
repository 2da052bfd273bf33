#pragma once
// The game's reads and writes of the engine's stored settings: one flat namespace of keys, each
// holding an int, a float or a string. A value set is visible to the matching get at once;
// getting it onto the disk is the store's own business (it writes in the background).
//
//   QStorage::I().setString(key, json);
//   std::string saved = QStorage::I().getString(key, "");   // "" when never written
#include <string>

#include "core/QSingleton.h"

namespace QCore {

class QStorage : public QSingleton<QStorage> {
  public:
    void setInt(const std::string& key, int value);
    int getInt(const std::string& key, int _default);
    void setFloat(const std::string& key, float value);
    float getFloat(const std::string& key, float _default);
    void setString(const std::string& key, const std::string& value);
    std::string getString(const std::string& key, const std::string& _default);

  private:
    friend class QSingleton<QStorage>;
    QStorage() = default;
};

}  // namespace QCore
