#include "data/RecordJson.h"

#include <limits>
#include <stdexcept>

namespace {

using nlohmann::json;

const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void WrongKind(const char* key, const char* kind) {
    throw std::runtime_error(std::string("member '") + key + "' is not " + kind);
}

}  // namespace

int RecordJson::ToInt(const json& value, const char* key) {
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    WrongKind(key, "a 32-bit integer");
}

void RecordJson::Read(const json& obj, const char* key, int& field) {
    if (const json* v = Member(obj, key))
        field = ToInt(*v, key);
}

void RecordJson::Read(const json& obj, const char* key, bool& field) {
    if (const json* v = Member(obj, key)) {
        if (!v->is_boolean())
            WrongKind(key, "a boolean");
        field = v->get<bool>();
    }
}

void RecordJson::Read(const json& obj, const char* key, std::string& field) {
    if (const json* v = Member(obj, key)) {
        if (!v->is_string())
            WrongKind(key, "a string");
        field = v->get<std::string>();
    }
}

void RecordJson::Read(const json& obj, const char* key, std::optional<std::string>& field) {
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

void RecordJson::Read(const json& obj, const char* key, QCore::DateTime& field) {
    if (const json* v = Member(obj, key)) {
        if (!v->is_string())
            WrongKind(key, "a date-time text");
        auto parsed = QCore::DateTime::ParseIso8601(v->get<std::string>());
        if (!parsed)
            WrongKind(key, "a date-time text");
        field = *parsed;
    }
}

std::optional<json> RecordJson::ParseObject(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    json value = json::parse(text);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object())
        throw std::runtime_error("not a JSON object");
    return value;
}
