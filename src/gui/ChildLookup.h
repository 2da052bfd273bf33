#pragma once
// The one typed lookup of a named child, for windows and components alike. A child that is
// missing or of another kind gives null and one logged error naming the owner:
//   "[<owner>] has no <kind> named:[<name>]."   (no such child)
//   "[<owner>] child [<name>] is not a <kind>." (a child of another kind)
//
//   auto* price = gui::FindChild<gui::Text>(this, "txt_price", "btn_item", "TextField");
#include <string>

#include "gui/Node.h"

namespace gui {

void LogMissingChild(const std::string& owner, const char* kind, const std::string& name);
void LogWrongKindChild(const std::string& owner, const char* kind, const std::string& name);

template <class T>
T* FindChild(const Node* parent, const std::string& name, const std::string& owner,
             const char* kind) {
    Node* child = parent ? parent->GetChild(name) : nullptr;
    if (!child) {
        LogMissingChild(owner, kind, name);
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(child);
    if (!typed)
        LogWrongKindChild(owner, kind, name);
    return typed;
}

}  // namespace gui
