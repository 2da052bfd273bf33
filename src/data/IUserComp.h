#pragma once
// A component of the player record (CompLevel, CompBag, CompGuide, CompLike). Each one reads
// and writes its own JSON object inside the record's Extra text, under its CompName.
//
// Reading: an empty, null or unreadable value gives the defaults; an unreadable one is logged
// as "parse <CompName> error! -- <text> : <error>". A component never keeps half of a value.
#include <string>

#include <nlohmann/json.hpp>

class LocalUser;

class IUserComp {
  public:
    virtual ~IUserComp() = default;
    // Replaces the persisted fields from the JSON text `data`.
    void Parse(LocalUser& self, const std::string& data);
    // The same from an already parsed value (a member of the record's Extra object).
    void ParseValue(LocalUser& self, const nlohmann::json& value);
    // The fields of a new player.
    virtual void SetDefaultData(LocalUser& self) = 0;
    // Appends the persisted fields as one JSON object, in declaration order; absent optional
    // fields are left out.
    virtual void WriteJson(std::string& out) const = 0;

  protected:
    virtual const char* Name() const = 0;
    // Takes the fields of `obj` (a JSON object); throws std::exception, changing nothing, on
    // a member of the wrong kind.
    virtual void ReadFields(const nlohmann::json& obj) = 0;
    // The fields an empty or unreadable value gives.
    virtual void ResetFields() = 0;

  private:
    void Fail(const std::string& text, const std::exception& e);
};
