#pragma once
// A component of the player record (CompLevel, CompBag, CompGuide, CompLike). Each one reads
// and writes its own JSON object inside the record's Extra text, under its CompName.
#include <string>

#include <nlohmann/json.hpp>

class LocalUser;

class IUserComp {
  public:
    virtual ~IUserComp() = default;
    // Replaces the persisted fields from `data`; an empty, null or unreadable text gives the
    // defaults (an unreadable one is logged with the text and the error).
    virtual void Parse(LocalUser& self, const std::string& data) = 0;
    // The fields of a new player.
    virtual void SetDefaultData(LocalUser& self) = 0;
    // The persisted fields, in declaration order; absent optional fields are left out.
    virtual nlohmann::ordered_json ToJson() const = 0;
};
