/*
 * Gives action messages their result code and error text and carries them as JSON text through
 * event payloads. ToJson serializes what the virtual ToJsonObject returns, and ReadPayload fills a
 * message through the virtual ReadJson, so a derived message adds its fields by overriding those
 * two.
 */
#include "data/NetMessageBase.h"

#include <nlohmann/json.hpp>

#include "core/JsonField.h"
#include "core/Payload.h"
#include "core/QLocalization.h"
#include "core/QLog.h"
#include "data/LocalData.h"
#include "data/RecordNotice.h"

void NetMessageBase::InvalidValue() {
    result = 2;
    SetActionError(2, "InvalidValue", false);
}

void NetMessageBase::SetActionError(int code, const std::string& msg, bool /*showTip*/) {
    result = code;
    // Keeps the key as given; the localized text goes to the tip alone.
    errMsg = msg;
    if (msg.empty())
        return;
    std::string text = QCore::QLocalization::I().Local(msg);
    if (!text.empty())
        RecordNotice::Tip(text);
}

nlohmann::ordered_json NetMessageBase::ToJsonObject() const {
    return {{"result", result}, {"errMsg", errMsg}};
}

void NetMessageBase::ReadJson(const nlohmann::json& obj) {
    QCore::JsonField::Read(obj, "result", result);
    QCore::JsonField::Read(obj, "errMsg", errMsg);
}

std::string NetMessageBase::ToJson() const {
    return LocalData::JsonSetting.Serialize(ToJsonObject());
}

bool NetMessageBase::ReadPayload(NetMessageBase& message, const std::any& payload) {
    const std::string* text = QCore::Payload::Of<std::string>(payload, "an action response");
    if (!text)
        return false;
    try {
        const auto obj = QCore::JsonField::ParseObject(*text);
        if (!obj)
            return false;
        // A throw here can leave `message` partly filled, which is why FromPayload drops it on
        // false.
        message.ReadJson(*obj);
        return true;
    } catch (const std::exception& e) {
        QCore::QLog::LogError("not a response: {0}", e.what());
        return false;
    }
}
