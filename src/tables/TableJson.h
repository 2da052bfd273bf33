#pragma once
// Field readers for table records: a record is a JSON object whose keys are the field names.
// A missing key (or null) leaves the field as it is; a value of the wrong kind throws
// std::runtime_error naming the field, which fails the whole table.
#include <nlohmann/json.hpp>

#include <string>

namespace Table {

class TableJson {
  public:
    static void Read(const nlohmann::json& obj, const char* key, int& field);
    static void Read(const nlohmann::json& obj, const char* key, float& field);
    static void Read(const nlohmann::json& obj, const char* key, std::string& field);
    // Requires `value` to be a JSON object (a record).
    static void RequireObject(const nlohmann::json& value, const char* table);
};

}  // namespace Table
