/*
 * Turns the JSON text of a resource into a tree of engine objects. Build refuses text that nests
 * too deeply, parses it, validates the whole tree and then creates the objects top down, calling
 * the factory registered under each component name. A factory therefore has to be registered
 * before a template that names it is built.
 */
#include "res/PrefabReader.h"

#include <map>
#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "engine/JsonDepth.h"

namespace {

using nlohmann::json;

// A function-local static is constructed on first use, so registration works even from another
// file's static initializers.
std::map<std::string, PrefabReader::Factory>& Factories() {
    static std::map<std::string, PrefabReader::Factory> factories;
    return factories;
}

// Checks the whole tree first so that a bad template creates no objects at all.
void Validate(const json& j) {
    // The contains test has to come first: operator[] on a const json must not be given a missing
    // key.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        throw std::runtime_error("every object needs a \"name\"");
    if (j.contains("active") && !j["active"].is_boolean())
        throw std::runtime_error("\"active\" must be true or false");
    for (const char* key : {"components", "children"})
        if (j.contains(key) && !j[key].is_array())
            throw std::runtime_error(std::string("\"") + key + "\" must be an array");
    for (const json& c : j.value("components", json::array()))
        if (!c.is_string())
            throw std::runtime_error("component names must be strings");
    for (const json& child : j.value("children", json::array())) Validate(child);
}

// Relies on Validate having passed the node, since get and value throw on a wrong type.
engine::GameObject* BuildNode(const json& j, engine::GameObject* parent) {
    auto* obj = engine::GameObject::Create(j["name"].get<std::string>());
    obj->SetParent(parent);
    obj->SetActive(j.value("active", true));
    for (const json& c : j.value("components", json::array())) {
        const std::string name = c.get<std::string>();
        auto it = Factories().find(name);
        if (it == Factories().end())
            QCore::QLog::LogError("prefab component {0} is not registered", name);
        else
            it->second(obj);
    }
    for (const json& child : j.value("children", json::array())) BuildNode(child, obj);
    return obj;
}

}  // namespace

void PrefabReader::RegisterComponent(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

bool PrefabReader::IsPrefab(const std::string& text) {
    if (engine::JsonDepth::Check(text))
        return false;
    // With exceptions off, broken JSON parses to a discarded value, for which is_object is false.
    const json j = json::parse(text, nullptr, false);
    return j.is_object() && j.contains("prefab");
}

engine::GameObject* PrefabReader::Build(const std::string& path, const std::string& text,
                                        engine::GameObject* parent) {
    json prefab;
    try {
        // Checked before parsing, because Validate and BuildNode recurse once per level of
        // children.
        if (auto tooDeep = engine::JsonDepth::Check(text))
            throw std::runtime_error(*tooDeep);
        prefab = json::parse(text).at("prefab");
        Validate(prefab);
    } catch (const std::exception& e) {
        QCore::QLog::LogError("prefab {0} is malformed: {1}", path, e.what());
        return nullptr;
    }
    return BuildNode(prefab, parent);
}
