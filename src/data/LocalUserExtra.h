#pragma once
// The component map of the player record: CompLevel, CompBag, CompGuide and CompLike, always
// all four, in this (registration) order, which is also their order in the stored text.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/IUserComp.h"
#include "data/UnreadablePart.h"

class LocalUser;

class LocalUserExtra {
  public:
    explicit LocalUserExtra(LocalUser* user);

    // The component registered under T::CompName.
    template <class T>
    T& Get() const {
        return static_cast<T&>(*Find(T::CompName));
    }
    IUserComp* Find(const std::string& name) const;

    // Fills the components from the stored Extra text: "" or an empty object gives every
    // component its defaults; a missing member gives that component its defaults; members
    // naming no component are ignored; a value that is no object gives every component its
    // defaults. A component that cannot be read whole is appended to `unreadable` with its
    // original text. Throws on text that is not JSON.
    void ParseFromString(const std::string& data, std::vector<UnreadablePart>& unreadable);
    void SetDefaultData();
    // The map as one JSON text, components in registration order.
    std::string ToJson() const;

  private:
    static std::string OriginalText(const std::string& data, const std::string& key);

    LocalUser* _userData;
    std::vector<std::pair<std::string, std::unique_ptr<IUserComp>>> _comps;
};
