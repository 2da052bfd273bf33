#pragma once
// A package as read from its file: its name, its resource path, the file named in errors, and
// the component definitions by item name (all checked when the package was added).
#include <nlohmann/json.hpp>
#include <string>

namespace gui {

struct PackageData {
    std::string name;
    std::string path;
    std::string file;
    nlohmann::json items;
};

}  // namespace gui
