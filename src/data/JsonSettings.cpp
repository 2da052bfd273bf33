/*
 * Turns a JSON tree into one line of text, keys in insertion order.
 */
#include "data/JsonSettings.h"

#include <nlohmann/json.hpp>

std::string JsonSettings::Serialize(const nlohmann::ordered_json& value) const {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
