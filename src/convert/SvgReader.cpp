/*
 * Turns SVG markup into a flat list of filled shapes. ReadSvg parses the text and hands the root
 * to a Reader, which takes the picture size first and then walks the children depth first. Each
 * element gets a copy of its parent's Style, changed by its own properties, and is either a group
 * to descend into or a shape flattened to rings in root coordinates. Shapes are appended in
 * document order, which gives the back-to-front order. Refusals travel as SvgError up to the
 * nearest Walk loop, which rethrows them or records them.
 */
#include "convert/SvgReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "convert/PathFlattener.h"
#include "convert/SvgError.h"
#include "convert/XmlDocument.h"

namespace svg2level {

namespace {

// The inherited state at one point of the tree. It is handed down by copy, so a change made by one
// element reaches its descendants but not its siblings.
struct Style {
    // Maps the element's own coordinates to those of the root.
    Affine ctm;
    std::optional<Rgb> fill = Rgb{0, 0, 0};  // nullopt: fill="none"
    bool evenOdd = false;
    bool stroked = false;
    // Kept apart from stroked because the stroke and its width may be set on different ancestors;
    // Shape looks at the two together.
    double strokeWidth = 1;
    bool hidden = false;
};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits at white space and commas, but also wherever strtod stops, so "10-5" reads as 10 and -5.
// Blank text gives an empty list, so callers must check the count before indexing.
std::vector<double> Numbers(const std::string& text, const std::string& where) {
    std::vector<double> out;
    const char* p = text.c_str();
    for (;;) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p)
            break;
        char* end = nullptr;
        double v = std::strtod(p, &end);
        if (end == p)
            throw SvgError(where + ": cannot read number list \"" + text + "\"");
        out.push_back(v);
        p = end;
    }
    return out;
}

double Length(const std::string& text, const std::string& where) {
    std::string t = Trim(text);
    if (!t.empty() && t.back() == '%')
        throw SvgError(where + ": percentage lengths are not supported (\"" + t + "\")");
    // Only px may follow the number, being the same as a plain user unit: "12px" gives 12. Another
    // unit such as "3em" leaves characters behind and is refused by the *end test below.
    if (t.size() > 2 && t.compare(t.size() - 2, 2, "px") == 0)
        t.resize(t.size() - 2);
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end)
        throw SvgError(where + ": cannot read length \"" + text + "\"");
    return v;
}

// Reads one name(arguments) group per round and multiplies them from left to right. The rightmost
// transform therefore acts on a point first: "translate(10) scale(2)" takes x = 3 to 16.
Affine ParseTransform(const std::string& text, const std::string& where) {
    Affine result;
    size_t pos = 0;
    for (;;) {
        size_t open = text.find('(', pos);
        if (open == std::string::npos) {
            // After the last group only blanks or a single comma may remain.
            if (!Trim(text.substr(pos)).empty() && Trim(text.substr(pos)) != ",")
                throw SvgError(where + ": cannot read transform \"" + text + "\"");
            return result;
        }
        size_t close = text.find(')', open);
        if (close == std::string::npos)
            throw SvgError(where + ": unterminated transform");
        std::string name = Trim(text.substr(pos, open - pos));
        // A comma between two transforms ends up in front of the next name, since pos stands just
        // after the previous closing bracket.
        if (!name.empty() && name[0] == ',')
            name = Trim(name.substr(1));
        std::vector<double> v = Numbers(text.substr(open + 1, close - open - 1), where);
        // Has to run before v is indexed, because the number of arguments comes straight from the
        // document.
        auto need = [&](size_t lo, size_t hi) {
            if (v.size() < lo || v.size() > hi)
                throw SvgError(where + ": wrong argument count in " + name + "()");
        };
        Affine t;
        if (name == "matrix") {
            need(6, 6);
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate") {
            need(1, 2);
            t = Affine::Translate(v[0], v.size() > 1 ? v[1] : 0);
        } else if (name == "scale") {
            need(1, 2);
            // One argument scales both axes alike, whereas a missing second argument of translate
            // counts as 0.
            t = Affine::Scale(v[0], v.size() > 1 ? v[1] : v[0]);
        } else if (name == "rotate") {
            if (v.size() != 1 && v.size() != 3)
                throw SvgError(where + ": wrong argument count in rotate()");
            t = Affine::Rotate(v[0]);
            // Rotation about a point: move the centre to the origin, turn, and move it back.
            if (v.size() == 3)
                t = Affine::Translate(v[1], v[2]) * t * Affine::Translate(-v[1], -v[2]);
        } else if (name == "skewX") {
            need(1, 1);
            t = Affine::SkewX(v[0]);
        } else if (name == "skewY") {
            need(1, 1);
            t = Affine::SkewY(v[0]);
        } else {
            throw SvgError(where + ": unknown transform \"" + name + "\"");
        }
        result = result * t;
        pos = close + 1;
    }
}

// Built on first use and shared afterwards. Keys must be lower case, as ParsePaint lowers its
// input before the lookup, and a name absent from this table is refused, not replaced by a
// default.
const std::map<std::string, Rgb>& NamedColours() {
    static const std::map<std::string, Rgb> names = {
        {"black", {0, 0, 0}},       {"white", {255, 255, 255}},  {"red", {255, 0, 0}},
        {"lime", {0, 255, 0}},      {"green", {0, 128, 0}},      {"blue", {0, 0, 255}},
        {"yellow", {255, 255, 0}},  {"cyan", {0, 255, 255}},     {"aqua", {0, 255, 255}},
        {"magenta", {255, 0, 255}}, {"fuchsia", {255, 0, 255}},  {"gray", {128, 128, 128}},
        {"grey", {128, 128, 128}},  {"silver", {192, 192, 192}}, {"maroon", {128, 0, 0}},
        {"olive", {128, 128, 0}},   {"navy", {0, 0, 128}},       {"purple", {128, 0, 128}},
        {"teal", {0, 128, 128}},    {"orange", {255, 165, 0}},   {"brown", {165, 42, 42}},
        {"pink", {255, 192, 203}},  {"gold", {255, 215, 0}},
    };
    return names;
}

// A fill or stroke value; nullopt for "none".
std::optional<Rgb> ParsePaint(const std::string& raw, const std::string& where) {
    std::string v = Lower(Trim(raw));
    if (v == "none" || v == "transparent")
        return std::nullopt;
    if (v.rfind("url(", 0) == 0)
        throw SvgError(where + ": gradient or pattern fill " + raw +
                       " cannot be shown by flat-colour pieces");
    if (v == "currentcolor")
        throw SvgError(where + ": fill=\"currentColor\" has no colour here");
    // The short form doubles each digit, so "#f80" becomes "#ff8800" and falls into the branch
    // below.
    if (v.size() == 4 && v[0] == '#')
        v = {'#', v[1], v[1], v[2], v[2], v[3], v[3]};
    if (v.size() == 7 && v[0] == '#') {
        char* end = nullptr;
        // All six digits form one number, red in the highest byte: ff8800 splits into 255, 136 and
        // 0.
        long n = std::strtol(v.c_str() + 1, &end, 16);
        if (*end)
            throw SvgError(where + ": cannot read colour \"" + raw + "\"");
        return Rgb{static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8),
                   static_cast<uint8_t>(n)};
    }
    if (v.rfind("rgb(", 0) == 0 && v.back() == ')') {
        if (v.find('%') != std::string::npos)
            throw SvgError(where + ": percentage colours are not supported");
        // Drops the four characters of "rgb(" and the closing bracket: "rgb(1,2,3)" has 10
        // characters, so 5 are taken from index 4.
        std::vector<double> c = Numbers(v.substr(4, v.size() - 5), where);
        if (c.size() != 3)
            throw SvgError(where + ": cannot read colour \"" + raw + "\"");
        // Clamping comes before the cast, since converting an out-of-range double to uint8_t is
        // undefined. 300 becomes 255, and 12.9 is cut to 12.
        auto ch = [](double x) { return static_cast<uint8_t>(std::clamp(x, 0.0, 255.0)); };
        return Rgb{ch(c[0]), ch(c[1]), ch(c[2])};
    }
    auto it = NamedColours().find(v);
    if (it == NamedColours().end())
        throw SvgError(where + ": unknown colour \"" + raw + "\"");
    return it->second;
}

// Presentation attributes and the style attribute; style wins.
std::map<std::string, std::string> Properties(const XmlElement& el) {
    std::map<std::string, std::string> props;
    // Attributes go in first so that the style declarations below overwrite them. Every attribute
    // is copied, including ones that are not style properties; Apply picks out the keys it knows.
    for (const auto& [k, v] : el.attributes) props[k] = v;
    if (const std::string* style = el.Attribute("style")) {
        size_t pos = 0;
        while (pos < style->size()) {
            size_t semi = style->find(';', pos);
            if (semi == std::string::npos)
                semi = style->size();
            std::string decl = style->substr(pos, semi - pos);
            size_t colon = decl.find(':');
            // A piece without a colon, such as the blank after a final semicolon, is ignored. When
            // a property is declared twice, the later one stays.
            if (colon != std::string::npos)
                props[Trim(decl.substr(0, colon))] = Trim(decl.substr(colon + 1));
            pos = semi + 1;
        }
    }
    return props;
}

std::string Describe(const XmlElement& el, int index) {
    std::string s = "<" + el.name + ">";
    if (const std::string* id = el.Attribute("id"))
        s += " id=\"" + *id + "\"";
    return s + " (element " + std::to_string(index) + ")";
}

// Holds the state of a single reading. Read moves the picture out at the end, so an instance
// serves for one document only.
class Reader {
  public:
    Reader(double tol, std::vector<std::string>* leftOut) : tol_(tol), leftOut_(leftOut) {}

    SvgPicture Read(const XmlElement& root) {
        if (root.name != "svg")
            throw SvgError("the document's root is <" + root.name + ">, not <svg>");
        ReadViewBox(root);
        Style style;
        Walk(root, style);
        return std::move(pic_);
    }

  private:
    double tol_;
    // Null means strict reading, where the first refusal ends everything. Otherwise it points to
    // the caller's list, which must outlive the reader.
    std::vector<std::string>* leftOut_;
    SvgPicture pic_;
    // Counts elements in the order they are visited, over the whole tree, so the number in a
    // message identifies an element that has no id. Skipped elements count too, but not what they
    // contain.
    int counter_ = 0;

    void ReadViewBox(const XmlElement& root) {
        // A viewBox takes precedence over width and height, because it defines the coordinates the
        // shapes are written in. Without one the origin stays at 0, 0.
        if (const std::string* vb = root.Attribute("viewBox")) {
            std::vector<double> v = Numbers(*vb, "<svg> viewBox");
            if (v.size() != 4 || v[2] <= 0 || v[3] <= 0)
                throw SvgError("<svg>: viewBox needs four numbers with a positive size");
            pic_.x = v[0];
            pic_.y = v[1];
            pic_.width = v[2];
            pic_.height = v[3];
            return;
        }
        const std::string* w = root.Attribute("width");
        const std::string* h = root.Attribute("height");
        if (!w || !h)
            throw SvgError("<svg>: neither viewBox nor width and height given");
        pic_.width = Length(*w, "<svg> width");
        pic_.height = Length(*h, "<svg> height");
        if (pic_.width <= 0 || pic_.height <= 0)
            throw SvgError("<svg>: empty picture size");
    }

    // Takes the parent's style by value and returns it with the element's own properties applied.
    // Properties that are absent leave the inherited value as it was.
    Style Apply(const XmlElement& el, Style style, const std::string& where) {
        auto props = Properties(el);
        auto has = [&](const char* k) { return props.count(k) ? &props[k] : nullptr; };
        // Checked for groups as well as shapes: a clip, mask or filter on a group would alter
        // everything inside, so the group is refused as a whole.
        for (const char* refused : {"clip-path", "mask", "filter"}) {
            const std::string* v = has(refused);
            if (v && Lower(Trim(*v)) != "none")
                throw SvgError(where + ": " + refused + " is not supported by level pictures");
        }
        for (const char* alpha : {"opacity", "fill-opacity"}) {
            const std::string* v = has(alpha);
            // The small margin accepts spellings of full opacity such as "1.0", while "0.5"
            // differs by 0.5 and is refused.
            if (v && std::abs(std::strtod(v->c_str(), nullptr) - 1) > 1e-6)
                throw SvgError(where + ": " + alpha + "=\"" + *v +
                               "\" (level pictures are fully opaque)");
        }
        // The parent's matrix stands on the left, so the element's own transform acts on its
        // points first and the ancestors' transforms follow.
        if (const std::string* t = has("transform"))
            style.ctm = style.ctm * ParseTransform(*t, where);
        if (const std::string* f = has("fill"))
            style.fill = ParsePaint(*f, where);
        if (const std::string* r = has("fill-rule"))
            style.evenOdd = Trim(*r) == "evenodd";
        // ParsePaint serves here only to tell none from a real paint; the colour itself is
        // dropped. A paint it cannot read is refused even though no stroke would be drawn.
        if (const std::string* s = has("stroke"))
            style.stroked = ParsePaint(*s, where).has_value();
        if (const std::string* w = has("stroke-width"))
            style.strokeWidth = Length(*w, where);
        const std::string* display = has("display");
        const std::string* visibility = has("visibility");
        if ((display && Trim(*display) == "none") ||
            (visibility && (Trim(*visibility) == "hidden" || Trim(*visibility) == "collapse")))
            style.hidden = true;
        return style;
    }

    void Walk(const XmlElement& el, const Style& parent) {
        // Containers and descriptions that draw nothing where they stand. They are passed over
        // silently with their content, without an entry in leftOut_.
        static const std::vector<std::string> skipped = {
            "defs",     "title",  "desc",  "metadata", "linearGradient", "radialGradient",
            "clipPath", "symbol", "style", "pattern",  "marker",         "mask"};
        for (const auto& child : el.children) {
            const XmlElement& c = *child;
            std::string where = Describe(c, ++counter_);
            if (std::find(skipped.begin(), skipped.end(), c.name) != skipped.end())
                continue;
            // The try encloses one child, so its siblings are still read after a refusal. A nested
            // Walk handles its own children's refusals, which means an error arriving here from a
            // group concerns the group itself and costs its whole content.
            try {
                Element(c, parent, where);
            } catch (const SvgError& e) {
                if (!leftOut_)
                    throw;
                leftOut_->push_back(e.what());
            }
        }
    }

    void Element(const XmlElement& el, const Style& parent, const std::string& where) {
        Style style = Apply(el, parent, where);
        // Stops before descending, so nothing inside a hidden group is read or refused.
        if (style.hidden)
            return;
        if (el.name == "g" || el.name == "svg") {
            if (el.name == "svg")
                throw SvgError(where + ": nested <svg> is not supported");
            Walk(el, style);
        } else {
            Shape(el, style, where);
        }
    }

    double Attr(const XmlElement& el, const char* key, const std::string& where, double dflt = 0) {
        const std::string* v = el.Attribute(key);
        return v ? Length(*v, where) : dflt;
    }

    // Builds one SvgShape and adds it to the picture as the last step, so an element refused
    // halfway leaves nothing behind. Missing or empty geometry ends quietly without a shape.
    void Shape(const XmlElement& el, const Style& style, const std::string& where) {
        static const std::vector<std::string> drawable = {
            "path", "rect", "circle", "ellipse", "polygon", "polyline", "line"};
        if (std::find(drawable.begin(), drawable.end(), el.name) == drawable.end())
            throw SvgError(where + ": <" + el.name + "> cannot be turned into level shapes");
        // Comes before the test for a missing fill, so that an outline-only drawing is reported
        // and does not vanish unnoticed. A stroke of width 0 paints nothing and is let through.
        if (style.stroked && style.strokeWidth > 0)
            throw SvgError(where + ": strokes are not supported (fill the outline instead)");
        // A line encloses no area, so without a stroke there is nothing to show.
        if (!style.fill || el.name == "line")
            return;
        SvgShape shape;
        shape.fill = *style.fill;
        shape.evenOdd = style.evenOdd;
        shape.where = where;
        const Affine& m = style.ctm;
        if (el.name == "path") {
            const std::string* d = el.Attribute("d");
            if (!d)
                return;
            // FlattenPath is not given the element's description, so it is put in front of the
            // message here.
            try {
                shape.rings = FlattenPath(*d, m, tol_);
            } catch (const SvgError& e) {
                throw SvgError(where + ": " + e.what());
            }
        } else if (el.name == "circle" || el.name == "ellipse") {
            Vec2 c{Attr(el, "cx", where), Attr(el, "cy", where)};
            Vec2 r = el.name == "circle" ? Vec2{Attr(el, "r", where), Attr(el, "r", where)}
                                         : Vec2{Attr(el, "rx", where), Attr(el, "ry", where)};
            if (r.x <= 0 || r.y <= 0)
                return;
            // The polygon is stored in every case; the exact centre and radii are an addition for
            // axis-aligned transforms.
            shape.rings.push_back(FlattenEllipse(c, r, m, tol_));
            if (m.IsAxisAligned()) {
                shape.isEllipse = true;
                shape.center = m.Apply(c);
                // abs keeps the radii positive under mirroring: radius 5 under scale(-2, 3) gives
                // 10 and 15.
                shape.radius = {std::abs(r.x * m.a), std::abs(r.y * m.d)};
            }
        } else if (el.name == "rect") {
            shape.rings = RectRings(el, m, where);
        } else {  // polygon, polyline
            const std::string* pts = el.Attribute("points");
            std::vector<double> v = pts ? Numbers(*pts, where) : std::vector<double>{};
            Ring ring;
            // Points are taken in pairs, so an odd number at the end is ignored: seven numbers
            // give three points.
            for (size_t i = 0; i + 1 < v.size(); i += 2) ring.push_back(m.Apply({v[i], v[i + 1]}));
            // Fewer than three points enclose no area. A polyline is treated like a polygon, since
            // filling closes it implicitly.
            if (ring.size() >= 3)
                shape.rings.push_back(std::move(ring));
        }
        if (!shape.rings.empty())
            pic_.shapes.push_back(std::move(shape));
    }

    // Writes the rectangle as path data and lets FlattenPath do the rest, so that rounded corners
    // get the same transform and tolerance handling as arcs in a path.
    std::vector<Ring> RectRings(const XmlElement& el, const Affine& m, const std::string& where) {
        double x = Attr(el, "x", where), y = Attr(el, "y", where);
        double w = Attr(el, "width", where), h = Attr(el, "height", where);
        if (w <= 0 || h <= 0)
            return {};
        const std::string* rxs = el.Attribute("rx");
        const std::string* rys = el.Attribute("ry");
        // A radius given for one axis only also counts for the other, and the limits below keep
        // opposite corners from overlapping. A 20 by 10 rectangle with rx = 8 alone ends up with
        // rx 8 and ry 5.
        double rx = rxs ? Length(*rxs, where) : (rys ? Length(*rys, where) : 0);
        double ry = rys ? Length(*rys, where) : rx;
        rx = std::min(rx, w / 2);
        ry = std::min(ry, h / 2);
        char d[512];
        if (rx <= 0 || ry <= 0) {
            std::snprintf(d, sizeof d, "M%.9g %.9gh%.9gv%.9gh%.9gz", x, y, w, h, -w);
        } else {
            // Runs from the end of the top-left corner along the top edge and around, one arc per
            // corner. The arguments must match the format in order and number; at 16 characters at
            // most for each of the 22 values, the text fits the buffer.
            std::snprintf(d, sizeof d,
                          "M%.9g %.9gH%.9gA%.9g %.9g 0 0 1 %.9g %.9gV%.9gA%.9g %.9g 0 0 1 %.9g "
                          "%.9gH%.9gA%.9g %.9g 0 0 1 %.9g %.9gV%.9gA%.9g %.9g 0 0 1 %.9g %.9gz",
                          x + rx, y, x + w - rx, rx, ry, x + w, y + ry, y + h - ry, rx, ry,
                          x + w - rx, y + h, x + rx, rx, ry, x, y + h - ry, y + ry, rx, ry, x + rx,
                          y);
        }
        return FlattenPath(d, m, tol_);
    }
};

}  // namespace

SvgPicture ReadSvg(const std::string& text, double tolerance, std::vector<std::string>* leftOut) {
    std::unique_ptr<XmlElement> root;
    try {
        // Markup errors arrive as plain runtime_error and are turned into SvgError, so callers
        // have one type to catch. This happens outside the Reader, so leftOut has no influence on
        // it.
        root = ParseXml(text);
    } catch (const std::runtime_error& e) {
        throw SvgError(e.what());
    }
    return Reader(tolerance, leftOut).Read(*root);
}

// The body goes in unescaped because it is markup itself. The size becomes a viewBox starting at 0
// 0, which is what ReadViewBox looks for first.
std::string WrapIconBody(const std::string& body, double width, double height) {
    char head[160];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %.9g %.9g\">", width,
                  height);
    return head + body + "</svg>";
}

}  // namespace svg2level
