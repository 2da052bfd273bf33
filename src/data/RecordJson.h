#pragma once
// Field readers for the player record's JSON: a missing or null member leaves the field as it
// is; a member of the wrong kind (or a malformed date) throws std::runtime_error naming it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"

class RecordJson {
  public:
    static void Read(const nlohmann::json& obj, const char* key, int& field);
    static void Read(const nlohmann::json& obj, const char* key, bool& field);
    static void Read(const nlohmann::json& obj, const char* key, std::string& field);
    // A null member makes the field absent.
    static void Read(const nlohmann::json& obj, const char* key, std::optional<std::string>& field);
    static void Read(const nlohmann::json& obj, const char* key, QCore::DateTime& field);
    static int ToInt(const nlohmann::json& value, const char* key);
    // The text parsed as a JSON object; nullopt for "" and "null"; throws on anything else.
    static std::optional<nlohmann::json> ParseObject(const std::string& text);
};
