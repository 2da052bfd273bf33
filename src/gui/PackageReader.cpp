/*
 * Turns raw JSON values into checked C++ values and stops at the first one of the wrong kind by
 * throwing through Fail. An absent key is no fault: Get answers it with null, which the typed
 * getters turn into nullopt. The path is passed down and extended with each key, so that the
 * message can point at the exact value. SplitURL and CheckCycles work on references between items,
 * and CheckCycles uses the first to follow them from one definition to the next.
 */
#include "gui/PackageReader.h"

#include <algorithm>
#include <functional>

#include "gui/Package.h"

namespace gui {

using nlohmann::json;

// An empty path stands for the whole document and is shown as "/". This does not return, which is
// why the getters can use the value right after their check.
void PackageReader::Fail(const std::string& path, const std::string& message) const {
    throw PackageError(_file + ": " + (path.empty() ? "/" : path) + ": " + message);
}

// The pointer leads into `obj` itself, so it is valid only while that JSON stays alive and
// unchanged. A JSON null under the key is still a value, and the typed getters reject it.
const json* PackageReader::Get(const json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<float> PackageReader::Number(const json& obj, const char* key,
                                           const std::string& path) const {
    const json* v = Get(obj, key);
    if (!v)
        return std::nullopt;
    // Integers and decimals both pass here; the conversion to float can round large integers.
    if (!v->is_number())
        Fail(path + "/" + key, "expected a number");
    return v->get<float>();
}

std::optional<bool> PackageReader::Bool(const json& obj, const char* key,
                                        const std::string& path) const {
    const json* v = Get(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        Fail(path + "/" + key, "expected true or false");
    return v->get<bool>();
}

std::optional<std::string> PackageReader::String(const json& obj, const char* key,
                                                 const std::string& path) const {
    const json* v = Get(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        Fail(path + "/" + key, "expected a string");
    return v->get<std::string>();
}

std::optional<glm::vec2> PackageReader::Pair(const json& obj, const char* key,
                                             const std::string& path) const {
    const json* v = Get(obj, key);
    if (!v)
        return std::nullopt;
    return PairValue(*v, path + "/" + key);
}

glm::vec2 PackageReader::PairValue(const json& v, const std::string& path) const {
    // The size is tested before the elements, because indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        Fail(path, "expected [number, number]");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

std::optional<Color> PackageReader::ColorOf(const json& obj, const char* key,
                                            const std::string& path) const {
    const json* v = Get(obj, key);
    if (!v)
        return std::nullopt;
    return ColorValue(*v, path + "/" + key);
}

Color PackageReader::ColorValue(const json& v, const std::string& path) const {
    // Another JSON kind and a text that Color::Parse refuses both end up as nullopt, so one
    // message serves both.
    std::optional<Color> c = v.is_string() ? Color::Parse(v.get<std::string>()) : std::nullopt;
    if (!c)
        Fail(path, "expected a colour \"#rrggbb\" or \"#aarrggbb\"");
    return *c;
}

const json& PackageReader::Object(const json& v, const std::string& path) const {
    if (!v.is_object())
        Fail(path, "expected an object");
    return v;
}

const json& PackageReader::Array(const json& v, const std::string& path) const {
    if (!v.is_array())
        Fail(path, "expected an array");
    return v;
}

void PackageReader::Keys(const json& obj, const std::string& path,
                         std::initializer_list<const char*> allowed,
                         std::initializer_list<const char*> more) const {
    // Both lists are folded into one predicate, so the walk over the properties exists only in the
    // other overload.
    Keys(obj, path, [&](const std::string& key) {
        auto in = [&](std::initializer_list<const char*> list) {
            return std::any_of(list.begin(), list.end(), [&](const char* k) { return key == k; });
        };
        return in(allowed) || in(more);
    });
}

void PackageReader::Keys(const json& obj, const std::string& path,
                         const std::function<bool(const std::string&)>& known) const {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!known(it.key()))
            Fail(path + "/" + it.key(), "unknown property");
}

bool PackageReader::SplitURL(const std::string& ref, const std::string& pkg, std::string& outPkg,
                             std::string& outItem) {
    if (ref.rfind("ui://", 0) != 0) {
        outPkg = pkg;
        outItem = ref;
        return !ref.empty();
    }
    const size_t slash = ref.find('/', 5);
    if (slash == std::string::npos)
        return false;
    outPkg = ref.substr(5, slash - 5);
    outItem = ref.substr(slash + 1);
    return !outPkg.empty() && !outItem.empty();
}

// Walks the references depth first and marks each item. Meeting an item that is still being
// visited means the path has come back to itself. With A holding B and B holding A, the failure is
// reported at B's child.
void PackageReader::CheckCycles(const PackageData& data) const {
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::function<void(const std::string&, const std::string&)> visit =
        [&](const std::string& item, const std::string& path) {
            state[item] = 1;
            const json& def = data.items.at(item);
            if (const json* children = Get(def, "children")) {
                for (size_t i = 0; i < children->size(); ++i) {
                    const std::string cpath = path + "/children/" + std::to_string(i);
                    const auto ref = String((*children)[i], "item", cpath);
                    if (!ref)
                        continue;
                    std::string pkg, name;
                    SplitURL(*ref, data.name, pkg, name);
                    // References to other packages are not followed, so a loop that runs through a
                    // second package is not detected here.
                    if (pkg != data.name)
                        continue;
                    if (state[name] == 1)
                        Fail(cpath + "/item", "items contain each other");
                    // A finished item is skipped, so one item used in many places is walked once
                    // and is not mistaken for a loop.
                    if (state[name] == 0)
                        visit(name, "/components/" + name);
                }
            }
            state[item] = 2;
        };
    // Starting from each item in turn also reaches loops that no other item refers to.
    for (auto it = data.items.begin(); it != data.items.end(); ++it) {
        if (state[it.key()] == 0)
            visit(it.key(), "/components/" + it.key());
    }
}

}  // namespace gui
