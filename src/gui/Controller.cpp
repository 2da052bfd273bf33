/*
 * Holds the selected page as an index and signals when it changes.
 */
#include "gui/Controller.h"

#include <algorithm>

namespace gui {

Controller::Controller(Component* owner, std::string name, std::vector<std::string> pages)
    : _owner(owner), _name(std::move(name)), _pages(std::move(pages)) {}

void Controller::SetSelectedIndex(int index) {
    // Also catches the -1 that PageIndex returns for an unknown page name.
    if (index < 0 || index >= pageCount() || index == _selected)
        return;
    _previous = _selected;
    // Both indices are updated before the signal, so listeners already see the new page.
    _selected = index;
    onChanged.Call(this);
}

const std::string& Controller::selectedPage() const {
    // Static, so the returned reference stays valid when there are no pages.
    static const std::string none;
    return _pages.empty() ? none : _pages[_selected];
}

void Controller::SetSelectedPage(const std::string& page) {
    SetSelectedIndex(PageIndex(page));
}

int Controller::PageIndex(const std::string& page) const {
    auto it = std::find(_pages.begin(), _pages.end(), page);
    return it == _pages.end() ? -1 : static_cast<int>(it - _pages.begin());
}

}  // namespace gui
