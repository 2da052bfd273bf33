/*
 * Turns marked-up text into styled spans: one left-to-right scan copies characters into a pending
 * run and ends that run when an accepted tag changes the style. The field's own size, colour and
 * bold form the style at the bottom of the stack.
 */
#include "gui/RichText.h"

namespace gui {

namespace {

struct Tag {
    bool close = false;
    std::string name;
    std::string value;
    size_t length = 0;
};

// Reads "[name]", "[name=value]" or "[/name]" at s[i]; false when it is not a known tag.
bool ReadTag(const std::string& s, size_t i, Tag& tag) {
    const size_t end = s.find(']', i);
    if (end == std::string::npos)
        return false;
    std::string body = s.substr(i + 1, end - i - 1);
    // Counts both brackets, so the scan can step over the tag: "[b]" gives 3.
    tag.length = end - i + 1;
    tag.close = !body.empty() && body[0] == '/';
    if (tag.close)
        body.erase(0, 1);
    const size_t eq = body.find('=');
    tag.name = body.substr(0, eq);
    tag.value = eq == std::string::npos ? std::string() : body.substr(eq + 1);
    if (tag.name == "b")
        return tag.value.empty();
    if (tag.name == "color")
        return tag.close ? tag.value.empty() : Color::Parse(tag.value).has_value();
    return false;
}

}  // namespace

std::vector<TextSpan> ParseMarkup(const std::string& markup, const SpanStyle& base) {
    std::vector<TextSpan> spans;
    // Holds one entry more than the open tags, so back() is valid outside any tag.
    std::vector<SpanStyle> stack{base};
    std::vector<std::string> open;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty())
            spans.push_back({pending, stack.back()});
        pending.clear();
    };
    for (size_t i = 0; i < markup.size();) {
        if (markup[i] != '[') {
            pending += markup[i++];
            continue;
        }
        if (markup.compare(i, 2, "[[") == 0) {
            pending += '[';
            i += 2;
            continue;
        }
        Tag tag;
        const bool known = ReadTag(markup, i, tag);
        // Only the innermost open tag can be closed: in "[b][color=#ff0000]x[/b]" the "[/b]" stays
        // as text.
        const bool closesOpen = known && tag.close && !open.empty() && open.back() == tag.name;
        if (!known || (tag.close && !closesOpen)) {
            pending += markup[i++];
            continue;
        }
        // The pending text belongs to the style before this tag, so it goes out before the stack
        // changes.
        flush();
        if (tag.close) {
            stack.pop_back();
            open.pop_back();
        } else {
            SpanStyle style = stack.back();
            if (tag.name == "b")
                style.bold = true;
            // The dereference relies on ReadTag having parsed the same value; the alpha is the
            // enclosing style's.
            if (tag.name == "color")
                style.color = Color::Parse(tag.value)->WithAlpha(style.color.a);
            stack.push_back(style);
            open.push_back(tag.name);
        }
        i += tag.length;
    }
    flush();
    return spans;
}

std::vector<TextSpan> RichText::Spans() const {
    SpanStyle base;
    base.size = fontSize();
    base.color = color();
    base.bold = bold();
    return ParseMarkup(text(), base);
}

}  // namespace gui
