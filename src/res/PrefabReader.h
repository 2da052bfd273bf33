#pragma once
// Object templates stored as JSON resources: an object tree with components named by the names
// they were registered under.
//
//   {"prefab": {"name": "AudioSource", "active": true, "components": ["AudioSource"],
//               "children": [ {"name": "...", ...} ]}}
//
// Classes that may appear in templates register a factory once (RegisterComponent); a name
// without a factory is logged and skipped, so the object is still made.
#include <functional>
#include <string>

#include "engine/GameObject.h"

class PrefabReader {
  public:
    using Factory = std::function<void(engine::GameObject*)>;
    static void RegisterComponent(const std::string& name, Factory factory);

    // Whether the text is a template (a JSON object with the member "prefab").
    static bool IsPrefab(const std::string& text);
    // Builds the template's object tree under `parent` (which keeps it, usually inactive), or
    // returns null with a logged error on malformed data.
    static engine::GameObject* Build(const std::string& path, const std::string& text,
                                     engine::GameObject* parent);
};
