#pragma once
// Builds the items of one package: a component (or the game class bound to its URL) with its
// children, controllers, gears and transitions, each child set from its definition through the
// table of its kind's properties (PropertyTable), which also names the keys it may hold. With no
// node to fill, the same walk only checks a definition (CheckItem), through the reader, so a
// package that loads is one that builds. Items nest at most 32 deep; a reference that cannot be
// built is logged and replaced by an empty component.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/PackageData.h"
#include "gui/PackageReader.h"
#include "gui/Shape.h"
#include "gui/Text.h"
#include "gui/Transition.h"

namespace gui {

template <class T>
class PropertyTable;

class PackageBuilder {
  public:
    using json = nlohmann::json;
    // Game classes by item URL, built in place of the plain component.
    using Extensions = std::map<std::string, Package::Factory>;

    PackageBuilder(const PackageData& pkg, const PackageReader& r, const Extensions& extensions)
        : _pkg(pkg), _r(r), _extensions(extensions) {}

    // Throws PackageError at the first fault of the definition `def` of item `name`.
    void CheckItem(const std::string& name, const json& def, const std::string& path) {
        BuildContent(name, def, path, nullptr);
    }
    // The item built, or null when the package has no such item or items nest too deep.
    std::unique_ptr<Node> Build(const std::string& item);

  private:
    // A component item: its kind, size, controllers, children and transitions.
    static std::unique_ptr<Component> MakeKind(const std::string& kind);
    void BuildContent(const std::string& name, const json& def, const std::string& path,
                      Component* comp);
    void Controller(std::set<std::string>& names, const json& def, const std::string& path,
                    Component* comp);
    // A child: a reference to another item, or a node of a plain type with its properties.
    void Child(const std::string& owner, const std::set<std::string>& controllers,
               std::set<std::string>& names, const json& def, const std::string& path,
               Component* comp);
    std::unique_ptr<Node> BuildRef(const std::string& pkg, const std::string& item);
    static std::unique_ptr<Node> MakeType(const std::string& type);
    void Instance(const json& def, const std::string& path, Node* node);
    void TypeProps(const std::string& type, const json& def, const std::string& path, Node* node);
    // A plain child's own properties, read through its table and set on `node` when not null.
    template <class T>
    void Props(const PropertyTable<T>& table, const json& def, const std::string& path,
               T* node) const;
    void ShapeProps(const json& def, const std::string& path, Shape* s);
    void LoaderProps(const json& def, const std::string& path, Loader* l);
    void ListProps(const json& def, const std::string& path, List* l);
    // What every node has: name, place, size, pivot, scale, visibility, layer...
    void Common(const json& def, const std::string& path, Node* n);
    // Per-page properties of a child, tied to the component's controllers.
    void Gears(const std::set<std::string>& controllers, const json& def, const std::string& path,
               Component* comp, Node* child);
    // Timelines over the children's properties.
    void Transition(const std::set<std::string>& children, const json& def, const std::string& path,
                    Component* comp);
    TransitionItemDef TransitionItem(const std::set<std::string>& children, const json& def,
                                     const std::string& path);
    void Value(const json& v, TweenProp prop, const std::string& path, float out[4]);

    const PackageData& _pkg;
    const PackageReader& _r;
    const Extensions& _extensions;
    // A loader's URL and a list's item count wait until the node has its final size.
    std::string _pendingLoaderURL;
    int _pendingItems = 0;
};

}  // namespace gui
