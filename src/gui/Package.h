#pragma once
// UI packages: one JSON file per package under the assets ("kite/01_main" ->
// assets/kite/01_main.json), holding components by name with their children, controllers,
// transitions and gears (see docs/ui-packages.md). AddPackage reads and checks the whole file;
// a malformed package throws PackageError naming the file and the place ("kite/01_main.json:
// /components/MainUI/children/3/type: unknown type \"buton\""), and nothing is registered.
// Items are built by package and item name or by URL "ui://pkg/item"; a game class bound to a
// URL with SetExtension is built in place of the plain component wherever the item is used, and
// its ConstructFromXML() runs once its content is built.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/Component.h"

namespace gui {

class PackageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PackageData;

class Package {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Loads once; a package already loaded is returned as it is.
    static Package* AddPackage(const std::string& path);
    // Parses a package from text (`source` names it in errors).
    static Package* AddPackageFromText(const std::string& text, const std::string& source);
    static Package* GetByName(const std::string& name);
    static void RemovePackage(const std::string& name);
    static void RemoveAllPackages();

    static std::unique_ptr<Node> CreateObject(const std::string& pkg, const std::string& item);
    static std::unique_ptr<Node> CreateObjectFromURL(const std::string& url);
    // Null when the item is missing or is not a component.
    static std::unique_ptr<Component> CreateComponent(const std::string& pkg,
                                                      const std::string& item);
    static std::string GetItemURL(const std::string& pkg, const std::string& item);
    static void SetExtension(const std::string& url, Factory factory);
    static void ClearExtensions();

    ~Package();
    const std::string& name() const;
    const std::string& path() const;
    std::vector<std::string> itemNames() const;
    bool HasItem(const std::string& item) const;
    std::unique_ptr<Node> CreateItem(const std::string& item) const;

  private:
    explicit Package(std::unique_ptr<PackageData> data);
    std::unique_ptr<PackageData> _data;
};

}  // namespace gui
