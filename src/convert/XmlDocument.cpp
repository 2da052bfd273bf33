/*
 * A recursive-descent parser over a single cursor, pos_, which only moves forward. Document skips
 * what precedes the root, Element reads a tag with its attributes and calls itself for each child,
 * and SkipMisc runs between tags to drop whatever is not an element. Each element owns its
 * children, so the returned root holds the whole tree. Errors leave through Fail, which reports
 * where the cursor stood.
 */
#include "convert/XmlDocument.h"

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace svg2level {

// Returns the first match. The pointer leads into this element and is valid only while the element
// lives and its attribute list is unchanged.
const std::string* XmlElement::Attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

namespace {

class XmlParser {
  public:
    explicit XmlParser(const std::string& text) : s_(text) {}

    std::unique_ptr<XmlElement> Document() {
        SkipMisc();
        // SkipMisc stops only at a '<' or at the end of the text, so this fires when no tag was
        // found at all. For the same reason, the check after the root catches a second tag but not
        // trailing text.
        if (pos_ >= s_.size() || s_[pos_] != '<')
            Fail("no root element");
        auto root = Element();
        SkipMisc();
        if (pos_ < s_.size())
            Fail("content after the root element");
        return root;
    }

  private:
    // A reference, not a copy: the text must outlive the parser.
    const std::string& s_;
    size_t pos_ = 0;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("XML: " + what + " at offset " + std::to_string(pos_));
    }

    bool StartsWith(const char* lit) const { return s_.compare(pos_, strlen(lit), lit) == 0; }

    // Searches from the cursor and leaves it just behind the terminator.
    void SkipPast(const char* end) {
        size_t at = s_.find(end, pos_);
        if (at == std::string::npos)
            Fail(std::string("missing ") + end);
        pos_ = at + strlen(end);
    }

    void SkipSpace() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }

    // Skips white space, comments, processing instructions, doctype and stray text.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            // The specific openings must be tested before the general "<!". Otherwise a comment
            // such as "<!-- a > b -->" would end at its first '>'.
            if (StartsWith("<!--")) {
                SkipPast("-->");
            } else if (StartsWith("<?")) {
                SkipPast("?>");
            } else if (StartsWith("<![CDATA[")) {
                SkipPast("]]>");
            } else if (StartsWith("<!")) {
                SkipPast(">");
            } else if (pos_ < s_.size() && s_[pos_] != '<') {
                while (pos_ < s_.size() && s_[pos_] != '<') ++pos_;
            } else {
                return;
            }
        }
    }

    // A colon is part of the name and prefixes are not resolved, so "svg:path" stays different
    // from "path".
    std::string Name() {
        size_t start = pos_;
        while (pos_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '-' ||
                s_[pos_] == '_' || s_[pos_] == ':' || s_[pos_] == '.'))
            ++pos_;
        if (start == pos_)
            Fail("expected a name");
        return s_.substr(start, pos_ - start);
    }

    // Works in one pass and does not look at its own output again: "&amp;lt;" becomes "&lt;" and
    // is not decoded further.
    static std::string Decode(const std::string& raw) {
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t semi = raw.find(';', i);
            // An ampersand with no semicolon after it is kept as an ordinary character.
            if (semi == std::string::npos) {
                out += raw[i];
                continue;
            }
            std::string ent = raw.substr(i + 1, semi - i - 1);
            if (ent == "amp")
                out += '&';
            else if (ent == "lt")
                out += '<';
            else if (ent == "gt")
                out += '>';
            else if (ent == "quot")
                out += '"';
            else if (ent == "apos")
                out += '\'';
            else if (!ent.empty() && ent[0] == '#') {
                // Skips "#x" or "#" before converting, so "&#x41;" and "&#65;" both give 'A'.
                long code = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X')
                                ? std::strtol(ent.c_str() + 2, nullptr, 16)
                                : std::strtol(ent.c_str() + 1, nullptr, 10);
                if (code > 0 && code < 128)
                    out += static_cast<char>(code);
            } else {
                // Unknown entities are copied unchanged, with their '&' and ';'.
                out += raw.substr(i, semi - i + 1);
            }
            i = semi;
        }
        return out;
    }

    // Expects the cursor on the '<' of an opening tag and leaves it just after the element's end,
    // whether that is "/>" or the closing tag.
    std::unique_ptr<XmlElement> Element() {
        ++pos_;  // '<'
        auto el = std::make_unique<XmlElement>();
        el->name = Name();
        for (;;) {
            SkipSpace();
            if (pos_ >= s_.size())
                Fail("unterminated tag <" + el->name + ">");
            if (StartsWith("/>")) {
                pos_ += 2;
                return el;
            }
            if (s_[pos_] == '>') {
                ++pos_;
                break;
            }
            std::string key = Name();
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '=')
                Fail("attribute " + key + " without value");
            ++pos_;
            SkipSpace();
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\''))
                Fail("unquoted value");
            char quote = s_[pos_++];
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            size_t end = s_.find(quote, pos_);
            if (end == std::string::npos)
                Fail("unterminated attribute value");
            el->attributes.emplace_back(key, Decode(s_.substr(pos_, end - pos_)));
            pos_ = end + 1;
        }
        for (;;) {
            SkipMisc();
            if (pos_ >= s_.size())
                Fail("missing </" + el->name + ">");
            // Has to be tested before descending, because SkipMisc stops at opening and closing
            // tags alike.
            if (StartsWith("</")) {
                pos_ += 2;
                std::string closing = Name();
                if (closing != el->name)
                    Fail("</" + closing + "> closes <" + el->name + ">");
                SkipSpace();
                if (pos_ >= s_.size() || s_[pos_] != '>')
                    Fail("malformed closing tag");
                ++pos_;
                return el;
            }
            el->children.push_back(Element());
        }
    }
};

}  // namespace

std::unique_ptr<XmlElement> ParseXml(const std::string& text) {
    return XmlParser(text).Document();
}

}  // namespace svg2level
