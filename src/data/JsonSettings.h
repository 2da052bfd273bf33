#pragma once
// How the record, its component map and action responses are written: no indentation, invalid
// UTF-8 replaced rather than thrown on. Absent values are never put in the tree, so nothing null
// is written. Stateless: LocalData::JsonSetting is the one the record's writers share.
//
//   std::string text = JsonSettings{}.Serialize(value);
#include <string>

#include <nlohmann/json_fwd.hpp>

struct JsonSettings {
    std::string Serialize(const nlohmann::ordered_json& value) const;
};
