/*
 * Turns ad settings text into a checked struct, from either a JSON object or a comma-separated
 * key=value list. Both parsers send each item through the same lookup and range check, and fill a
 * copy that replaces the object only once the last item has passed. Loading starts from the
 * defaults, lays the asset over them and then the stored command line, so the command line has to
 * be set before a load that should see it.
 */
#include "sdk/services/AdNetworkSettings.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace services {

namespace {

std::string g_commandLine;

struct Field {
    double AdNetworkSettings::*member;
    bool isChance;  // 0..1, else any value >= 0
};

const std::map<std::string, Field>& Fields() {
    static const std::map<std::string, Field> fields{
        {"fill", {&AdNetworkSettings::fill, true}},
        {"latency", {&AdNetworkSettings::latency, false}},
        {"timeout", {&AdNetworkSettings::timeout, true}},
        {"slow", {&AdNetworkSettings::slow, false}},
        {"showfail", {&AdNetworkSettings::showfail, true}},
        {"video", {&AdNetworkSettings::video, false}},
        {"skip", {&AdNetworkSettings::skip, false}},
        {"interstitial", {&AdNetworkSettings::interstitial, false}}};
    return fields;
}

void Set(AdNetworkSettings& s, const std::string& key, double value) {
    auto it = Fields().find(key);
    if (it == Fields().end())
        throw std::invalid_argument("unknown ad setting \"" + key + "\"");
    // NaN makes both comparisons false, so value != value is what stops it; "nan" is text the
    // number reader accepts. With 1.2, fill is refused as a chance above 1, while latency takes
    // it.
    if (value < 0 || (it->second.isChance && value > 1) || value != value)
        throw std::invalid_argument("ad setting " + key + " out of range");
    s.*(it->second.member) = value;
}

// Reads the whole text as a decimal number; false for anything else.
bool ReadDouble(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success: "1.5s"
    // gives 1.5 with end on the "s". Comparing end with the end of the text refuses such
    // leftovers.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
#else
    // The browser build's libc++ reads no floating point with from_chars: strtod, held to the
    // same form (no leading space or sign, the whole text).
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
#endif
}

double ParseNumber(const std::string& key, const std::string& text) {
    double value = 0;
    if (!ReadDouble(text, value))
        throw std::invalid_argument("ad setting " + key + " is not a number: \"" + text + "\"");
    return value;
}

}  // namespace

void AdNetworkSettings::Apply(const std::string& text) {
    AdNetworkSettings next = *this;
    size_t start = 0;
    // For "fill=0.5,slow=9" the first comma is at 8 and start becomes 9; the next search finds
    // none, so comma is the size, 15, and start 16 ends the loop. A trailing comma leaves start
    // equal to the size, which gives an empty item and throws. Empty text changes nothing.
    while (start <= text.size() && !text.empty()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            throw std::invalid_argument("ad setting \"" + item + "\" is not key=value");
        const std::string key = item.substr(0, eq);
        Set(next, key, ParseNumber(key, item.substr(eq + 1)));
        start = comma + 1;
    }
    *this = next;
}

void AdNetworkSettings::ApplyJson(const std::string& text) {
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw std::invalid_argument("ad settings are " + *tooDeep);
    // With exceptions off, malformed text gives a discarded value, which is not an object, so it
    // takes the same throw as an array or a bare number.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        throw std::invalid_argument("ad settings are not a JSON object");
    AdNetworkSettings next = *this;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number())
            throw std::invalid_argument("ad setting " + key + " is not a number");
        Set(next, key, value.get<double>());
    }
    *this = next;
}

AdNetworkSettings AdNetworkSettings::Load() {
    AdNetworkSettings s;
    // Without the asset the defaults stand. They also stand after a bad one, because ApplyJson
    // throws before it assigns anything.
    if (auto text = engine::Resources::LoadText("sdk/adnetwork")) {
        try {
            s.ApplyJson(*text);
        } catch (const std::invalid_argument& e) {
            engine::Log::Write(engine::LogLevel::Error,
                               std::string("sdk/adnetwork left out: ") + e.what());
        }
    }
    // This runs outside the try block: the stored text is either empty or has already passed a
    // trial in SetCommandLine.
    s.Apply(g_commandLine);
    return s;
}

void AdNetworkSettings::SetCommandLine(const std::string& text) {
    // The trial runs on a throwaway object. If it throws, the assignment below is not reached and
    // the earlier command line stays in force.
    AdNetworkSettings().Apply(text);
    g_commandLine = text;
}

}  // namespace services
