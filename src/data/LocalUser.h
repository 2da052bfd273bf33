#pragma once
// The player record in memory: the account name, the stored top-level object and the
// component map. Built from the stored text (or new when it is empty or unreadable).
#include <string>
#include <vector>

#include "data/LocalUserExtra.h"
#include "data/LocalUserInfo.h"
#include "data/UnreadablePart.h"

class NetMessageBase;

class LocalUser {
  public:
    // Reads `content`; throws std::exception when it is no JSON object (the caller starts
    // anew). Fields and components that cannot be read take their defaults and are listed in
    // Unreadable.
    LocalUser(const std::string& name, const std::string& content);
    // A new record for `name`.
    explicit LocalUser(const std::string& name);
    LocalUser(const LocalUser&) = delete;
    LocalUser& operator=(const LocalUser&) = delete;

    // Takes `quantity` diamonds when 0 <= quantity <= DiamondValue; false otherwise.
    bool CheckEnough(int quantity);
    // Adds (or, negative, takes) diamonds and posts "UICashUpdate" with the boxed `quantity`.
    // The balance saturates at the int range. Does not mark for saving.
    void addDiamond(int quantity);
    // Posts the event `title` with the response's JSON text as payload.
    void SendMessage(const std::string& title, const NetMessageBase& message);
    // The stored text; refreshes Info.Extra from the components first.
    std::string toJson();

    std::string Account;
    LocalUserInfo Info;
    LocalUserExtra Extra{this};
    // What the stored text held that could not be read (LocalData keeps copies of it).
    std::vector<UnreadablePart> Unreadable;

  private:
    void CreateNew(const std::string& name);
};
