/*
 * Walks an array member element by element and joins the noted problems into one text.
 */
#include "data/RecordJson.h"

#include <nlohmann/json.hpp>

bool RecordJson::ForEach(const char* key,
                         const std::function<void(const nlohmann::json&)>& readOne) {
    auto it = _obj.find(key);
    if (it == _obj.end() || it->is_null())
        return false;
    if (!it->is_array()) {
        Note(std::string("member '") + key + "' is not an array");
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        // The try sits inside the loop: if element 1 of 3 throws, 0 and 2 are still read and the
        // note starts with "levelList[1]: ".
        try {
            readOne((*it)[i]);
        } catch (const std::exception& e) {
            Note(std::string(key) + "[" + std::to_string(i) + "]: " + e.what());
        }
    }
    return true;
}

std::string RecordJson::Reason() const {
    std::string out;
    for (const std::string& p : _problems) out += (out.empty() ? "" : "; ") + p;
    return out;
}
