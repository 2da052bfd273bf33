#pragma once
// Arguments of a runtime format ("{0} of {1}"), held by value without {fmt} in the header, so
// that the logger's and the texts' template fronts sit over non-template cores. Numbers keep
// their kind, so format options ("{0:>3}", "{0:.2f}") applies as it would to the value itself.
//
//   std::string s = QCore::FormatWith("{0} of {1}", {3, 10});   // "3 of 10"
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace QCore {

class FormatArg {
  public:
    using Value =
        std::variant<bool, char, long long, unsigned long long, float, double, std::string>;

    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, FormatArg>>>
    FormatArg(const T& v) : _value(Convert(v)) {}

    const Value& value() const { return _value; }

  private:
    template <class T>
    static Value Convert(const T& v) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> ||
                      std::is_same_v<T, float> || std::is_same_v<T, double>)
            return v;
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return static_cast<long long>(v);
        else if constexpr (std::is_integral_v<T>)
            return static_cast<unsigned long long>(v);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(v);
        else
            return std::string(std::string_view(v));
    }

    Value _value;
};

using FormatArgs = std::vector<FormatArg>;

// `format` filled with `args`; throws std::runtime_error when they do not fit.
std::string FormatWith(const std::string& format, const FormatArgs& args);

}  // namespace QCore
