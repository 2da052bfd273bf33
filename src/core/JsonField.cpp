/*
 * Checks and converts JSON members before they reach typed fields. The Read overloads look a
 * member up, test its kind and assign last, so a throw leaves the field with its old value.
 * Integers pass through ToInt, and dates through DateTime's parser. ParseObject and RequireObject
 * check the enclosing value, which comes before reading its members.
 */
#include "core/JsonField.h"
#include "engine/JsonDepth.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace QCore {

namespace {

using nlohmann::json;

// Missing and null both give nullptr. The pointer refers into `obj`, so it holds as long as that
// object lives unchanged.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void WrongKind(const char* key, const char* kind) {
    throw std::runtime_error(std::string("member '") + key + "' is not " + kind);
}

bool InIntRange(double d) {
    return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
}

}  // namespace

// Accepts 3 and 3.0, and refuses 3.5 and 3000000000. Values that fit no branch fall through to the
// throw at the end.
int JsonField::ToInt(const json& value, const char* key) {
    if (value.is_number_integer()) {
        // Unsigned values above the signed range stay out of range rather than wrapping.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            WrongKind(key, "a 32-bit integer");
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is tested before the cast, since converting a double outside int's range is
        // undefined.
        if (std::isfinite(d) && d == std::trunc(d) && InIntRange(d))
            return static_cast<int>(d);
    }
    WrongKind(key, "a 32-bit integer");
}

void JsonField::Read(const json& obj, const char* key, int& field) {
    if (const json* v = Member(obj, key))
        field = ToInt(*v, key);
}

void JsonField::Read(const json& obj, const char* key, float& field) {
    if (const json* v = Member(obj, key)) {
        if (!v->is_number())
            WrongKind(key, "a number");
        field = v->get<float>();
    }
}

void JsonField::Read(const json& obj, const char* key, bool& field) {
    if (const json* v = Member(obj, key)) {
        if (!v->is_boolean())
            WrongKind(key, "a boolean");
        field = v->get<bool>();
    }
}

void JsonField::Read(const json& obj, const char* key, std::string& field) {
    if (const json* v = Member(obj, key)) {
        if (!v->is_string())
            WrongKind(key, "a string");
        field = v->get<std::string>();
    }
}

// Here missing and null differ, so Member cannot be used: missing keeps the old value, null clears
// it.
void JsonField::Read(const json& obj, const char* key, std::optional<std::string>& field) {
    auto it = obj.find(key);
    if (it == obj.end())
        return;
    if (it->is_null()) {
        field.reset();
        return;
    }
    if (!it->is_string())
        WrongKind(key, "a string");
    field = it->get<std::string>();
}

void JsonField::Read(const json& obj, const char* key, DateTime& field) {
    if (const json* v = Member(obj, key)) {
        // A member that is not a string and a string that does not parse both leave `parsed` empty
        // and share one error.
        std::optional<DateTime> parsed;
        if (v->is_string())
            parsed = DateTime::ParseIso8601(v->get<std::string>());
        if (!parsed)
            WrongKind(key, "a date-time text");
        field = *parsed;
    }
}

void JsonField::RequireObject(const json& value, const char* what) {
    if (!value.is_object())
        throw std::runtime_error(std::string(what) + ": element is not an object");
}

std::optional<json> JsonField::ParseObject(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // The depth check runs on the raw text, before json::parse builds anything from it.
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw std::runtime_error(*tooDeep);
    // Malformed text throws nlohmann's own parse_error, which is not a std::runtime_error.
    json value = json::parse(text);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object())
        throw std::runtime_error("not a JSON object");
    return value;
}

}  // namespace QCore
