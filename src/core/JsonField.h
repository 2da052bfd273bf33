#pragma once
// Reads the named members of a JSON object into typed fields, for the tables and the player
// record alike. A missing or null member leaves the field as it is. A member of the wrong kind
// or out of range leaves it as well and throws std::runtime_error naming the member; the
// caller decides whether that fails the whole text (a table) or only that field (the record).
//
// Lenient about number forms: a whole float (3.0) reads as an integer, an integer as a float.
//
//   QCore::JsonField::Read(obj, "Quantity", record.Quantity);
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/DateTime.h"

namespace QCore {

class JsonField {
  public:
    static void Read(const nlohmann::json& obj, const char* key, int& field);
    static void Read(const nlohmann::json& obj, const char* key, float& field);
    static void Read(const nlohmann::json& obj, const char* key, bool& field);
    static void Read(const nlohmann::json& obj, const char* key, std::string& field);
    // A null member makes the field absent.
    static void Read(const nlohmann::json& obj, const char* key, std::optional<std::string>& field);
    // ISO 8601 text as DateTime writes it.
    static void Read(const nlohmann::json& obj, const char* key, DateTime& field);

    // `value` as a 32-bit int; throws naming `key` when it is none.
    static int ToInt(const nlohmann::json& value, const char* key);
    // Throws "<what>: element is not an object" unless `value` is a JSON object.
    static void RequireObject(const nlohmann::json& value, const char* what);
    // The text parsed as a JSON object; nullopt for "" and "null"; throws on anything else.
    static std::optional<nlohmann::json> ParseObject(const std::string& text);
};

}  // namespace QCore
