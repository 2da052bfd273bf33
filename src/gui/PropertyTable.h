#pragma once
// The properties one kind of package definition may hold, as a table: each row reads its key
// (or, for properties set together, its keys) through the PackageReader, which checks the
// value's kind, and gives what it read to the target. Rows are read in table order, so of two
// bad values the first row's is the one reported; without a target the same walk only checks.
// The table knows its keys, for the check that a definition holds no other.
//
//   using TextProps = PropertyTable<Text>;
//   const TextProps kText = {TextProps::Number("fontSize", [](Text& t, float v) { ... })};
//   kText.Read(reader, def, path, text);   // text may be null
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "gui/PackageReader.h"

namespace gui {

template <class T>
class PropertyTable {
  public:
    using json = nlohmann::json;
    // Reads the row's keys of `def` (at `path`) and, with a target, gives them to it.
    using ReadFn = std::function<void(const PackageReader& r, const json& def,
                                      const std::string& path, T* target)>;
    struct Row {
        std::vector<const char*> keys;
        ReadFn read;
    };

    PropertyTable(std::initializer_list<Row> rows) : _rows(rows) {}

    void Read(const PackageReader& r, const json& def, const std::string& path, T* target) const {
        for (const Row& row : _rows) row.read(r, def, path, target);
    }
    bool Has(const std::string& key) const {
        return std::any_of(_rows.begin(), _rows.end(), [&](const Row& row) {
            return std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end();
        });
    }

    // A row of one key, whose value is given to `set` when present; a null `set` only checks.
    static Row Number(const char* key, void (*set)(T&, float)) {
        return One<float>(key, set, &PackageReader::Number);
    }
    static Row Bool(const char* key, void (*set)(T&, bool)) {
        return One<bool>(key, set, &PackageReader::Bool);
    }
    static Row String(const char* key, void (*set)(T&, const std::string&)) {
        return One<std::string>(key, set, &PackageReader::String);
    }
    static Row Pair(const char* key, void (*set)(T&, glm::vec2)) {
        return One<glm::vec2>(key, set, &PackageReader::Pair);
    }
    static Row Colour(const char* key, void (*set)(T&, Color)) {
        return One<Color>(key, set, &PackageReader::ColorOf);
    }
    template <class E>
    static Row Choice(const char* key, const std::map<std::string, E>& names,
                      std::type_identity_t<void (*)(T&, E)> set) {
        return {{key},
                [key, &names, set](const PackageReader& r, const json& def, const std::string& path,
                                   T* target) {
                    const auto v = r.Choice(def, key, path, names);
                    if (target && set && v)
                        set(*target, *v);
                }};
    }

  private:
    template <class V, class Getter, class Set>
    static Row One(const char* key, Set set, Getter get) {
        return {{key},
                [key, set, get](const PackageReader& r, const json& def, const std::string& path,
                                T* target) {
                    const auto v = (r.*get)(def, key, path);
                    if (target && set && v)
                        set(*target, *v);
                }};
    }

    std::vector<Row> _rows;
};

}  // namespace gui
