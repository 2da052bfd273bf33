/*
 * Keeps the loaded UI packages in one registry, keyed by package name, and makes nodes out of
 * their items. Loading parses the text, checks the result in full and registers the package as the
 * last step, so a failed load leaves the registry as it was. Creation goes the other way: a URL is
 * split into package and item, the package is looked up by name, and a PackageBuilder made for
 * that call builds the item. Packages and extension factories share the registry, which a teardown
 * step empties.
 */
#include "gui/Package.h"

#include <filesystem>
#include <map>

#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Teardown.h"
#include "gui/PackageBuilder.h"
#include "gui/PackageData.h"
#include "gui/PackageReader.h"

namespace gui {

using nlohmann::json;

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<Package>> byName;
    PackageBuilder::Extensions extensions;
    bool teardownRecorded = false;
};

// The packages and extensions of a run go with it (Engine::Shutdown).
Registry& R() {
    static Registry registry;
    if (!registry.teardownRecorded) {
        registry.teardownRecorded = true;
        engine::Teardown::Record([] {
            Package::RemoveAllPackages();
            Package::ClearExtensions();
            // Cleared last, because both calls above go through R() and would record a second step
            // if the flag were already down. Once it is down, the next use of the registry records
            // a step again.
            R().teardownRecorded = false;
        });
    }
    return registry;
}

}  // namespace

Package::Package(std::unique_ptr<PackageData> data) : _data(std::move(data)) {}
// Defined here since the header just forward-declares PackageData, and unique_ptr needs the full
// type to delete it.
Package::~Package() = default;

const std::string& Package::name() const {
    return _data->name;
}
const std::string& Package::path() const {
    return _data->path;
}

std::vector<std::string> Package::itemNames() const {
    std::vector<std::string> out;
    for (auto it = _data->items.begin(); it != _data->items.end(); ++it) out.push_back(it.key());
    return out;
}

bool Package::HasItem(const std::string& item) const {
    return _data->items.contains(item);
}

std::unique_ptr<Node> Package::CreateItem(const std::string& item) const {
    PackageReader r(_data->file);
    return PackageBuilder(*_data, r, R().extensions).Build(item);
}

Package* Package::AddPackage(const std::string& path) {
    // The map is keyed by name, so a path needs a scan. A package added from text under the name
    // "Shop" has the path "kite/Shop" and is found here too, without a file being read.
    for (const auto& [name, pkg] : R().byName) {
        if (pkg->path() == path)
            return pkg.get();
    }
    std::optional<std::string> text;
    try {
        text = engine::Resources::LoadText(path);
    } catch (const engine::ResourceNameError& e) {
        throw PackageError(path + ": " + e.what());
    }
    if (!text)
        throw PackageError(path + ".json: package not found");
    Package* pkg = AddPackageFromText(*text, path + ".json");
    // Replaces the path made from the package name, which may differ from the file's; without this
    // the next call with the same path would miss the scan and load again.
    pkg->_data->path = path;
    return pkg;
}

Package* Package::AddPackageFromText(const std::string& text, const std::string& source) {
    auto data = std::make_unique<PackageData>();
    data->file = source;
    PackageReader r(data->file);
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw PackageError(source + ": " + *tooDeep);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw PackageError(source + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const json::out_of_range&) {
        // How the parser reports a number beyond double's range ("1e400").
        throw PackageError(source + ": not valid JSON (a number out of range)");
    }
    r.Object(doc, "");
    r.Keys(doc, "", {"name", "components"});
    std::string stem = std::filesystem::path(source).stem().string();
    // A missing name falls back to the file stem, "kite/01_main.json" giving "01_main"; a name
    // given as "" does not, and fails below.
    data->name = r.String(doc, "name", "").value_or(stem);
    if (data->name.empty())
        r.Fail("/name", "empty package name");
    const json* components = r.Get(doc, "components");
    if (!components)
        r.Fail("/components", "a package needs components");
    r.Object(*components, "/components");
    data->items = *components;
    data->path = "kite/" + data->name;
    PackageBuilder check(*data, r, R().extensions);
    for (auto it = data->items.begin(); it != data->items.end(); ++it) {
        check.CheckItem(it.key(), *it, "/components/" + it.key());
    }
    r.CheckCycles(*data);
    // Taken after the checks, as operator[] makes an empty slot for a new name, and before data is
    // moved from. A package already in the slot is destroyed, which ends the pointers handed out
    // for it.
    std::unique_ptr<Package>& slot = R().byName[data->name];
    slot.reset(new Package(std::move(data)));
    return slot.get();
}

Package* Package::GetByName(const std::string& name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second.get();
}

void Package::RemovePackage(const std::string& name) {
    R().byName.erase(name);
}

void Package::RemoveAllPackages() {
    R().byName.clear();
}

std::unique_ptr<Node> Package::CreateObject(const std::string& pkg, const std::string& item) {
    Package* p = GetByName(pkg);
    if (!p || !p->HasItem(item)) {
        engine::Log::Write(engine::LogLevel::Error,
                           "no UI item \"" + item + "\" in package \"" + pkg + "\"");
        return nullptr;
    }
    return p->CreateItem(item);
}

std::unique_ptr<Node> Package::CreateObjectFromURL(const std::string& url) {
    std::string pkg, item;
    if (!PackageReader::SplitURL(url, "", pkg, item) || pkg.empty()) {
        engine::Log::Write(engine::LogLevel::Error, "bad UI item URL \"" + url + "\"");
        return nullptr;
    }
    return CreateObject(pkg, item);
}

std::unique_ptr<Component> Package::CreateComponent(const std::string& pkg,
                                                    const std::string& item) {
    std::unique_ptr<Node> node = CreateObject(pkg, item);
    // A node of another class is destroyed on return; the static_cast below relies on this test.
    if (!node || !node->As<Component>())
        return nullptr;
    return std::unique_ptr<Component>(static_cast<Component*>(node.release()));
}

std::string Package::GetItemURL(const std::string& pkg, const std::string& item) {
    return "ui://" + pkg + "/" + item;
}

void Package::SetExtension(const std::string& url, Factory factory) {
    R().extensions[url] = std::move(factory);
}

void Package::ClearExtensions() {
    R().extensions.clear();
}

}  // namespace gui
