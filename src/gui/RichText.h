#pragma once
// A text field with a small markup: [color=#rrggbb]...[/color] and [b]...[/b], nestable;
// "[[" stands for a literal "[". Unknown tags and stray closing tags are shown as written; a
// tag left open lasts to the end of the text.
#include "gui/Text.h"

namespace gui {

class RichText : public Text {
  protected:
    std::vector<TextSpan> Spans() const override;
};

// The spans of marked-up text in a base style (RichText uses it; exposed for tests).
std::vector<TextSpan> ParseMarkup(const std::string& markup, const SpanStyle& base);

}  // namespace gui
