// The error the converter raises for input it cannot turn into a faithful level picture, with a
// message that says what was found and where.
#pragma once

#include <stdexcept>
#include <string>

namespace svg2level {

class SvgError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace svg2level
