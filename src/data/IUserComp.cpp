#include "data/IUserComp.h"

#include <stdexcept>

#include "core/QLog.h"

void IUserComp::Parse(LocalUser& self, const std::string& data) {
    if (data.empty()) {
        ResetFields();
        return;
    }
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(data);
    } catch (const std::exception& e) {
        Fail(data, e);
        return;
    }
    ParseValue(self, value);
}

void IUserComp::ParseValue(LocalUser& /*self*/, const nlohmann::json& value) {
    if (value.is_null()) {
        ResetFields();
        return;
    }
    try {
        if (!value.is_object())
            throw std::runtime_error("not a JSON object");
        ReadFields(value);
    } catch (const std::exception& e) {
        Fail(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), e);
    }
}

void IUserComp::Fail(const std::string& text, const std::exception& e) {
    QCore::QLog::LogError(std::string("parse ") + Name() + " error! -- {0} : {1}", text, e.what());
    ResetFields();
}
