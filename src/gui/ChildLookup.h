#pragma once
// The one typed lookup of a named child, for windows and components alike. A child that is
// missing gives null and "[<owner>] has no Child named:[<name>]."; looked up as a kind of its
// own, a missing child or one of another kind then gives "[<owner>] has no <kind> named:[<name>]."
// as well (as the child viewed as that kind), both logged as errors.
//
//   auto* price = gui::FindChild<gui::Text>(this, "txt_price", "btn_item", "TextField");
#include <string>
#include <string_view>

#include "gui/Node.h"

namespace gui {

// Logs "[<owner>] has no <kind> named:[<name>]." as an error.
void LogMissingChild(const std::string& owner, const char* kind, const std::string& name);

// The kind of a plain lookup.
inline constexpr const char* ChildKind = "Child";

template <class T>
T* FindChild(const Node* parent, const std::string& name, const std::string& owner,
             const char* kind) {
    Node* child = parent ? parent->GetChild(name) : nullptr;
    if (!child)
        LogMissingChild(owner, ChildKind, name);
    T* typed = dynamic_cast<T*>(child);
    if (!typed && std::string_view(kind) != ChildKind)
        LogMissingChild(owner, kind, name);
    return typed;
}

}  // namespace gui
