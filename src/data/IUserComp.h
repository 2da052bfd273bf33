#pragma once
// A component of the player record (CompLevel, CompBag, CompGuide, CompLike). Each one reads
// and writes its own JSON object inside the record's Extra text, under its CompName.
//
// Reading: an empty or null value gives the defaults. A value that cannot be read whole is
// logged as "parse <CompName> error! -- <text> : <error>"; the fields and list entries that
// do read are kept, the rest take their defaults.
#include <string>

#include <nlohmann/json_fwd.hpp>

class LocalUser;
class RecordJson;

class IUserComp {
  public:
    virtual ~IUserComp() = default;
    // Replaces the persisted fields from the JSON text `data`. Returns "" when it read whole,
    // else why not (also logged).
    std::string Parse(LocalUser& self, const std::string& data);
    // The same from an already parsed value (a member of the record's Extra object).
    std::string ParseValue(LocalUser& self, const nlohmann::json& value);
    // The fields of a new player.
    virtual void SetDefaultData(LocalUser& self) = 0;
    // Appends the persisted fields as one JSON object, in declaration order; absent optional
    // fields are left out.
    virtual void WriteJson(std::string& out) const = 0;

  protected:
    virtual const char* Name() const = 0;
    // Takes the fields of a JSON object over the defaults; what cannot be read is noted in `in`.
    virtual void ReadFields(RecordJson& in) = 0;
    // The fields an empty value gives.
    virtual void ResetFields() = 0;

  private:
    // Logs the parse error; returns `error`.
    std::string Fail(const std::string& text, const std::string& error);
};
