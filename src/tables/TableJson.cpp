/*
 * Reads typed fields out of a JSON record, with one overload per field type. Each overload looks
 * its key up with Find, returns early when there is nothing to read, and otherwise checks the
 * value's kind before it writes, so a mismatch throws with the field untouched.
 */
#include "tables/TableJson.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Table {

namespace {

const nlohmann::json* Find(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

// Does not return, so code after a call can rely on the check that led to it.
[[noreturn]] void Mismatch(const char* key, const char* want) {
    throw std::runtime_error(std::string("field ") + key + " is not " + want);
}

}  // namespace

void TableJson::Read(const nlohmann::json& obj, const char* key, int& field) {
    const nlohmann::json* v = Find(obj, key);
    if (!v)
        return;
    if (v->is_number_integer()) {
        const auto n = v->get<long long>();
        if (n < INT32_MIN || n > INT32_MAX)
            Mismatch(key, "a 32-bit integer");
        field = static_cast<int>(n);
        return;
    }
    // Whole floats such as 3.0 convert; a fraction does not.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // The range is tested before the cast, because converting an out-of-range double to int is
        // undefined: 3.0 gives 3, while 2.5 and 1e10 fall through to Mismatch.
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) {
            field = static_cast<int>(d);
            return;
        }
    }
    Mismatch(key, "an integer");
}

void TableJson::Read(const nlohmann::json& obj, const char* key, float& field) {
    const nlohmann::json* v = Find(obj, key);
    if (!v)
        return;
    // Integers pass too, so 60 and 60.0 both load.
    if (!v->is_number())
        Mismatch(key, "a number");
    field = v->get<float>();
}

void TableJson::Read(const nlohmann::json& obj, const char* key, std::string& field) {
    const nlohmann::json* v = Find(obj, key);
    if (!v)
        return;
    if (!v->is_string())
        Mismatch(key, "a string");
    field = v->get<std::string>();
}

void TableJson::RequireObject(const nlohmann::json& value, const char* table) {
    if (!value.is_object())
        throw std::runtime_error(std::string(table) + ": element is not an object");
}

}  // namespace Table
