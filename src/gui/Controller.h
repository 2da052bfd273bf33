#pragma once
// A page selector of a component: named pages and a selected index. Children of the component
// whose properties are tied to the controller (visible, text, colour, position, alpha, grayed;
// set per page in the package) follow the selected page; listeners run after they have.
#include <string>
#include <vector>

#include "gui/Signal.h"

namespace gui {

class Component;

class Controller {
  public:
    Controller(Component* owner, std::string name, std::vector<std::string> pages);

    const std::string& name() const { return _name; }
    Component* owner() const { return _owner; }
    int pageCount() const { return static_cast<int>(_pages.size()); }
    const std::vector<std::string>& pages() const { return _pages; }

    int selectedIndex() const { return _selected; }
    // Out-of-range indices are ignored; selecting the current page changes nothing.
    void SetSelectedIndex(int index);
    const std::string& selectedPage() const;
    // Selects by page name; an unknown name is ignored.
    void SetSelectedPage(const std::string& page);
    int previousIndex() const { return _previous; }
    int PageIndex(const std::string& page) const;  // -1 when unknown

    Signal<Controller*> onChanged;

  private:
    Component* _owner;
    std::string _name;
    std::vector<std::string> _pages;
    int _selected = 0;
    int _previous = -1;
};

}  // namespace gui
