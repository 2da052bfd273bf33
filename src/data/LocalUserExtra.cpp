/*
 * Keeps the components in one fixed list and moves them between objects and a single JSON text.
 * Parsing walks that list and not the stored members, so a missing member hands its component a
 * null value. A component that reports an error is recorded and the rest still load.
 */
#include "data/LocalUserExtra.h"

#include <nlohmann/json.hpp>

#include "data/CompBag.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/CompLike.h"
#include "data/LocalUser.h"
#include "engine/JsonDepth.h"

LocalUserExtra::LocalUserExtra(LocalUser* user) : _userData(user) {
    _comps.emplace_back(CompLevel::CompName, std::make_unique<CompLevel>());
    _comps.emplace_back(CompBag::CompName, std::make_unique<CompBag>());
    _comps.emplace_back(CompGuide::CompName, std::make_unique<CompGuide>());
    _comps.emplace_back(CompLike::CompName, std::make_unique<CompLike>());
}

// Returns null for an unregistered name; Get dereferences the result, so its T must be one the
// constructor adds.
IUserComp* LocalUserExtra::Find(const std::string& name) const {
    for (const auto& [key, comp] : _comps)
        if (key == name)
            return comp.get();
    return nullptr;
}

void LocalUserExtra::SetDefaultData() {
    for (auto& [key, comp] : _comps) comp->SetDefaultData(*_userData);
}

void LocalUserExtra::ParseFromString(const std::string& data,
                                     std::vector<UnreadablePart>& unreadable) {
    if (data.empty()) {
        SetDefaultData();
        return;
    }
    // Text that is not JSON, too deep or not an object fails the whole record: read as no
    // components, the next save would drop the player's progress.
    if (auto tooDeep = engine::JsonDepth::Check(data))
        throw std::runtime_error(*tooDeep);
    nlohmann::json obj = nlohmann::json::parse(data);
    if (!obj.is_object())
        throw std::runtime_error("not a JSON object");
    if (obj.empty()) {
        SetDefaultData();
        return;
    }
    for (auto& [key, comp] : _comps) {
        auto it = obj.find(key);
        std::string error = comp->ParseValue(*_userData, it == obj.end() ? nlohmann::json() : *it);
        if (!error.empty())
            unreadable.push_back({key, OriginalText(data, key), error});
    }
}

// The member's text in its stored key order (the parsed object sorts its keys).
std::string LocalUserExtra::OriginalText(const std::string& data, const std::string& key) {
    // The text is parsed a second time, as ordered_json, because `obj` has lost the stored order.
    // A key that is absent comes out as "null".
    return nlohmann::ordered_json::parse(data)[key].dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string LocalUserExtra::ToJson() const {
    std::string out = "{";
    for (const auto& [key, comp] : _comps) {
        // Before the first component `out` holds just "{", so size 1 means no comma is due.
        if (out.size() > 1)
            out += ',';
        // The key is written without escaping, so a CompName must not contain quotes, backslashes
        // or control characters.
        out += '"' + key + "\":";
        comp->WriteJson(out);
    }
    out += '}';
    return out;
}
