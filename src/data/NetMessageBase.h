#pragma once
// Base of every action request and response: a result code (1 until the action succeeds) and
// a failure message. Responses travel as their JSON text (the event payload); a listener reads
// one back with FromPayload:
//
//   auto rep = NetMessageBase::FromPayload<S2CClearGameResponse>(payload);
//   if (rep && rep->result == ActionErrorCode::Common_Succeed) { ... }
#include <any>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class NetMessageBase {
  public:
    virtual ~NetMessageBase() = default;

    void Success() { result = 0; }
    // Result 2 with the "InvalidValue" tip.
    void InvalidValue();
    // Sets the code and message; a non-empty message is localized and shown as a tip (when
    // its text is not empty), whatever `showTip` says.
    void SetActionError(int code, const std::string& msg, bool showTip);

    // The public fields as a JSON object.
    virtual nlohmann::ordered_json ToJsonObject() const;
    // Reads the fields back from a JSON object; throws std::runtime_error on a wrong kind.
    virtual void ReadJson(const nlohmann::json& obj);
    virtual std::string ToJson() const;
    virtual std::string ToString() const { return ToJson(); }

    // The response in an event payload (its JSON text); nullopt (logged) for an empty payload,
    // one that is not text, or text that does not read as this response.
    template <class T>
    static std::optional<T> FromPayload(const std::any& payload) {
        T message;
        if (!ReadPayload(message, payload))
            return std::nullopt;
        return message;
    }

    int result = 1;
    std::string errMsg;

  private:
    // Reads the payload's JSON text into `message`; false (logged) when it does not read.
    static bool ReadPayload(NetMessageBase& message, const std::any& payload);
};
