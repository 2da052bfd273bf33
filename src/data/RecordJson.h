#pragma once
// Reads one object of the player record field by field. A member that cannot be read (wrong
// kind, out of range, a malformed date) leaves its field at the default and is noted with the
// reason, so one bad field never costs the others; the caller keeps a copy of the text when
// anything was noted.
//
//   RecordJson in(obj);
//   in.Read("DiamondValue", info.DiamondValue);
//   in.ForEach("levelList", [&](const nlohmann::json& e) { list.push_back(ReadEntry(e)); });
//   if (!in.Clean()) ... in.Reason() ...
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/JsonField.h"

class RecordJson {
  public:
    explicit RecordJson(const nlohmann::json& obj) : _obj(obj) {}

    template <class T>
    void Read(const char* key, T& field) {
        try {
            QCore::JsonField::Read(_obj, key, field);
        } catch (const std::exception& e) {
            Note(e.what());
        }
    }
    // Calls `readOne` with every element of the array member `key`; an element it throws on is
    // noted and left out. A missing or null member reads as no elements; one that is not an
    // array is noted. True when the member is an array (even an empty one).
    bool ForEach(const char* key, const std::function<void(const nlohmann::json&)>& readOne);

    void Note(const std::string& problem) { _problems.push_back(problem); }
    bool Clean() const { return _problems.empty(); }
    // Every noted problem, "; "-separated.
    std::string Reason() const;

  private:
    const nlohmann::json& _obj;
    std::vector<std::string> _problems;
};
