#pragma once
// A node with named children, controllers and transitions: what a package item builds. Game
// classes derive from it (or from Button, List, ...) and are bound to package items by URL
// (Package::SetExtension); after the toolkit has built the item's children, controllers and
// transitions it calls ConstructFromXML(), where the class looks its children up.
//
// `opaque` (default true) makes the component's empty area catch touches; a component that is
// not opaque is hit only through its children.
#include <memory>
#include <string>
#include <vector>

#include "gui/Controller.h"
#include "gui/Gear.h"
#include "gui/Node.h"
#include "gui/Transition.h"

namespace gui {

class Component : public Node {
  public:
    Component();
    ~Component() override;

    // Build hook: runs once, after the package item's content exists.
    virtual void ConstructFromXML() {}

    Controller* GetController(const std::string& name) const;
    Transition* GetTransition(const std::string& name) const;
    const std::vector<std::unique_ptr<Controller>>& controllers() const { return _controllers; }
    const std::vector<std::unique_ptr<Transition>>& transitions() const { return _transitions; }
    Controller* AddController(std::string name, std::vector<std::string> pages);
    Transition* AddTransition(const TransitionDef& def);
    // Ties `child` to a controller of this component (the child's current state is the default
    // for pages that the gear does not name) and applies the selected page.
    void AddGear(Node* child, const GearDef& gear);

    using Node::GetChild;
    // Descends through nested components by a dotted path ("panel.btn_ok").
    Node* GetChildByPath(const std::string& path) const;

    bool opaque() const { return _opaque; }
    void SetOpaque(bool opaque) { _opaque = opaque; }
    bool HitTestLocal(glm::vec2 local) const override;

    // The package item this component was built from ("ui://pkg/item"; empty when made in code).
    const std::string& resourceURL() const { return _url; }
    void SetResourceURL(std::string url) { _url = std::move(url); }

  private:
    struct BoundGear {
        Node* child;
        Controller* controller;
        GearDef def;
        GearState defaults;
    };
    void ApplyGears(Controller* controller);
    static void ApplyState(Node* child, const GearState& state);
    static GearState Capture(Node* child, const GearDef& def);
    // The page's values over the built ones.
    static GearState Merge(const GearState& defaults, const GearState* page);

    std::vector<std::unique_ptr<Controller>> _controllers;
    std::vector<std::unique_ptr<Transition>> _transitions;
    std::vector<BoundGear> _gears;
    bool _opaque = true;
    std::string _url;
};

}  // namespace gui
