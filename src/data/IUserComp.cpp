/*
 * Loads a component from JSON and returns the reason when that fails. Parse turns text into a
 * value and hands it to ParseValue, which lets the component's ReadFields fill in the fields.
 */
#include "data/IUserComp.h"

#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "data/RecordJson.h"
#include "engine/JsonDepth.h"

namespace {

// By default dump throws on invalid UTF-8; replacing it keeps the error report itself from
// failing.
std::string Text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string IUserComp::Parse(LocalUser& self, const std::string& data) {
    if (data.empty()) {
        ResetFields();
        return "";
    }
    nlohmann::json value;
    try {
        // Checked before parsing, so no tree is built from text nested too deeply.
        if (auto tooDeep = engine::JsonDepth::Check(data))
            throw std::runtime_error(*tooDeep);
        value = nlohmann::json::parse(data);
    } catch (const std::exception& e) {
        ResetFields();
        return Fail(data, e.what());
    }
    return ParseValue(self, value);
}

std::string IUserComp::ParseValue(LocalUser& /*self*/, const nlohmann::json& value) {
    // Resetting first keeps values of an earlier load from surviving where a field is absent.
    ResetFields();
    if (value.is_null())
        return "";
    if (!value.is_object())
        return Fail(Text(value), "not a JSON object");
    RecordJson in(value);
    ReadFields(in);
    return in.Clean() ? "" : Fail(Text(value), in.Reason());
}

std::string IUserComp::Fail(const std::string& text, const std::string& error) {
    QCore::QLog::LogError(std::string("parse ") + Name() + " error! -- {0} : {1}", text, error);
    return error;
}
