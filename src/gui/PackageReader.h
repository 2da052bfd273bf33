#pragma once
// Reads the values of a package definition and checks them: each getter gives nullopt for an
// absent key and throws PackageError naming the file and the place as a JSON pointer for a
// value of the wrong kind ("kite/01_main.json: /components/MainUI/children/3/xy: expected
// [number, number]"). The builder reads through here both when it checks a definition and when
// it builds one, so loading and building share one description of the format.
#include <nlohmann/json.hpp>

#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "gui/Color.h"
#include "gui/PackageData.h"

namespace gui {

class PackageReader {
  public:
    using json = nlohmann::json;

    // `file` names the package in errors; it must outlive the reader.
    explicit PackageReader(const std::string& file) : _file(file) {}

    // Throws PackageError "<file>: <path>: <message>".
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const;
    // The value of `key`, or null; the typed getters below check its kind.
    const json* Get(const json& obj, const char* key) const;
    std::optional<float> Number(const json& obj, const char* key, const std::string& path) const;
    std::optional<bool> Bool(const json& obj, const char* key, const std::string& path) const;
    std::optional<std::string> String(const json& obj, const char* key,
                                      const std::string& path) const;
    std::optional<glm::vec2> Pair(const json& obj, const char* key, const std::string& path) const;
    glm::vec2 PairValue(const json& v, const std::string& path) const;
    std::optional<Color> ColorOf(const json& obj, const char* key, const std::string& path) const;
    Color ColorValue(const json& v, const std::string& path) const;
    // One of the names in `names`; another text fails, listing them.
    template <class E>
    std::optional<E> Choice(const json& obj, const char* key, const std::string& path,
                            const std::map<std::string, E>& names) const {
        std::optional<std::string> s = String(obj, key, path);
        if (!s)
            return std::nullopt;
        auto it = names.find(*s);
        if (it == names.end()) {
            std::string list;
            for (const auto& [n, e] : names) list += (list.empty() ? "" : ", ") + n;
            Fail(path + "/" + key, "unknown value \"" + *s + "\" (one of: " + list + ")");
        }
        return it->second;
    }
    // `v` itself, after checking its kind.
    const json& Object(const json& v, const std::string& path) const;
    const json& Array(const json& v, const std::string& path) const;
    // Fails on a property of `obj` that is in neither list.
    void Keys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed,
              std::initializer_list<const char*> more = {}) const;
    // Fails on a property of `obj` that `known` refuses.
    void Keys(const json& obj, const std::string& path,
              const std::function<bool(const std::string&)>& known) const;

    // The item and package of "ui://pkg/item", or of a bare item name (in `pkg`); false when
    // the reference is malformed.
    static bool SplitURL(const std::string& ref, const std::string& pkg, std::string& outPkg,
                         std::string& outItem);
    // Fails when same-package references loop back ("A" holds "B" holds "A").
    void CheckCycles(const PackageData& data) const;

  private:
    const std::string& _file;
};

}  // namespace gui
