#pragma once
// The nesting limit of every JSON text the game reads from outside or from its own store (the
// record and its components, progress files, tables, packages, level pictures, SDK settings,
// receipts). The JSON library's writer, copies and comparisons, and our own readers, recurse
// once per level, so a text nested 100,000 deep would overflow the stack: each reader checks
// the text here first, before anything recursive runs, and refuses it like any malformed text.
//
//   if (auto error = engine::JsonDepth::Check(text))
//       throw std::runtime_error(*error);
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonDepth {
  public:
    // Far above anything the game writes or ships (under 10), far below what the stack holds.
    static constexpr int kMax = 100;

    // Nullopt when no array or object of `text` lies more than kMax deep; otherwise why, as
    // "nested deeper than 100 levels (at byte N)". A linear scan that skips strings; it does
    // not check the rest of the syntax, which the parser does.
    static std::optional<std::string> Check(std::string_view text);
};

}  // namespace engine
