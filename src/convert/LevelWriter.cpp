/*
 * Turns a cut-up picture into level JSON and draws that JSON back as SVG. LevelJson builds the
 * document and FormatLevel lays it out as text with one array entry per line. Both previews take
 * the JSON, not the pieces, so they show the rounded values a level file holds. PreviewSvg draws
 * the picture assembled, while ScatterPreviewSvg spreads the pieces in depth and views them from a
 * direction drawn from the seed.
 */
#include "convert/LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace svg2level {

namespace {

// Adding 0.0 turns a negative zero into a plain one: -0.001 rounds to -0.0, which would otherwise
// be written with its sign.
double Round2(double v) {
    return std::round(v * 100) / 100 + 0.0;
}

}  // namespace

nlohmann::ordered_json LevelJson(const std::string& name, const PiecedPicture& picture) {
    nlohmann::ordered_json level;
    level["Name"] = name;
    level["Rect"] = {
        {"x", 0}, {"y", 0}, {"width", Round2(picture.width)}, {"height", Round2(picture.height)}};
    nlohmann::ordered_json shapes = nlohmann::ordered_json::array();
    for (const Piece& piece : picture.pieces) {
        nlohmann::ordered_json s;
        if (piece.isEllipse) {
            s["Type"] = "Ellipse";
            s["Fill"] = piece.fill.Hex();
            s["cx"] = Round2(piece.center.x);
            s["cy"] = Round2(piece.center.y);
            s["rx"] = Round2(piece.radius.x);
            s["ry"] = Round2(piece.radius.y);
        } else {
            s["Type"] = "Polygon";
            s["Fill"] = piece.fill.Hex();
            nlohmann::ordered_json pts = nlohmann::ordered_json::array();
            // The JSON library makes an object of a braced list whose items are all pairs led by a
            // string, so each point becomes {"x": ..., "y": ...} and not nested arrays.
            for (Vec2 p : piece.outline) pts.push_back({{"x", Round2(p.x)}, {"y", Round2(p.y)}});
            s["Points"] = std::move(pts);
        }
        shapes.push_back(std::move(s));
    }
    level["Shapes"] = std::move(shapes);
    return level;
}

std::string FormatLevel(const nlohmann::ordered_json& level) {
    std::ostringstream out;
    out << "{\n";
    bool first = true;
    for (const auto& [key, value] : level.items()) {
        // The separator is written before each key but the first, so no comma trails the last.
        // Dumping the key as JSON quotes and escapes it.
        out << (first ? "" : ",\n") << " " << nlohmann::json(key).dump() << ": ";
        first = false;
        if (value.is_array()) {
            out << "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                out << "  " << value[i].dump() << (i + 1 < value.size() ? ",\n" : "\n");
            out << " ]";
        } else {
            out << value.dump();
        }
    }
    out << "\n}\n";
    return out.str();
}

// The added 20 and the shift by 10 leave a margin of 10 units on every side: a picture 640 wide
// gets a canvas of 660.
std::string PreviewSvg(const nlohmann::json& level, bool outlines) {
    const auto& rect = level.at("Rect");
    double w = rect.at("width").get<double>(), h = rect.at("height").get<double>();
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w + 20 << " " << h + 20
        << "\" width=\"" << std::lround(w + 20) << "\" height=\"" << std::lround(h + 20)
        << "\"><rect width=\"" << w + 20 << "\" height=\"" << h + 20
        << "\" fill=\"#2d2f3a\"/><g transform=\"translate(10 10)\">";
    // An explicit "none": ImageMagick's own renderer strokes shapes black by default.
    std::string stroke = outlines ? " stroke=\"#ffffff\" stroke-width=\"0.8\"" : " stroke=\"none\"";
    // Shapes are drawn in level order, so where they overlap the later one covers the earlier.
    for (const auto& s : level.at("Shapes")) {
        std::string fill = s.at("Fill").get<std::string>();
        if (s.at("Type") == "Ellipse") {
            out << "<ellipse cx=\"" << s.at("cx").get<double>() << "\" cy=\""
                << s.at("cy").get<double>() << "\" rx=\"" << s.at("rx").get<double>() << "\" ry=\""
                << s.at("ry").get<double>() << "\" fill=\"" << fill << "\"" << stroke << "/>";
        } else {
            out << "<polygon fill=\"" << fill << "\"" << stroke << " points=\"";
            for (const auto& p : s.at("Points"))
                out << p.at("x").get<double>() << "," << p.at("y").get<double>() << " ";
            out << "\"/>";
        }
    }
    out << "</g></svg>\n";
    return out.str();
}

namespace {

struct V3 {
    double x, y, z;
};

// Rodrigues rotation of v by deg degrees about axis (normalised here).
V3 Turn(V3 v, V3 axis, double deg) {
    double len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // An axis of almost no length has no direction, and normalising it would divide by zero.
    if (len < 1e-12)
        return v;
    V3 k{axis.x / len, axis.y / len, axis.z / len};
    double a = deg * M_PI / 180, c = std::cos(a), s = std::sin(a);
    double dot = k.x * v.x + k.y * v.y + k.z * v.z;
    V3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    // Turning (1, 0, 0) by 90 degrees about z has dot = 0 and cross = (0, 1, 0), and so gives (0,
    // 1, 0).
    return {v.x * c + cross.x * s + k.x * dot * (1 - c),
            v.y * c + cross.y * s + k.y * dot * (1 - c),
            v.z * c + cross.z * s + k.z * dot * (1 - c)};
}

// For a polygon this is the middle of its bounding box, not the mean of its points: x values 0, 0
// and 9 give 4.5, not 3. Without points the starting extremes cancel out to (0, 0).
Vec2 PieceCentre(const nlohmann::json& s) {
    if (s.at("Type") == "Ellipse")
        return {s.at("cx").get<double>(), s.at("cy").get<double>()};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& p : s.at("Points")) {
        x0 = std::min(x0, p.at("x").get<double>()), x1 = std::max(x1, p.at("x").get<double>());
        y0 = std::min(y0, p.at("y").get<double>()), y1 = std::max(y1, p.at("y").get<double>());
    }
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

}  // namespace

std::string ScatterPreviewSvg(const nlohmann::json& level, unsigned seed) {
    const auto& rect = level.at("Rect");
    double w = rect.at("width").get<double>(), h = rect.at("height").get<double>();
    Vec2 c{w / 2, h / 2};
    // The cast makes this an integer division: a width of 641.5 gives 320.
    double half = static_cast<int>(w) / 2;
    // One seed repeats one picture, but only with the same standard library, as the distribution's
    // exact mapping is left to the implementation. Adding, removing or reordering draws of uni
    // changes the result for every seed.
    std::mt19937 rng(seed);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng); };
    // Start view: a spin about forward, then two tilts about axes near "up".
    double spin = uni(0, 360), r1 = uni(0, 1), a1 = 30 + uni(0, 120), r2 = uni(0, 1),
           a2 = 30 + uni(0, 120);
    // Rotations do not commute, so the spin has to stay ahead of the two tilts.
    auto view = [&](V3 v) {
        v = Turn(v, {0, 0, 1}, spin);
        v = Turn(v, {r1, 1, 0}, a1);
        return Turn(v, {-r2, 1, 0}, a2);
    };
    V3 xAxis = view({1, 0, 0});
    // The angle at which the turned x axis appears on the flat drawing. Pieces are not
    // foreshortened, only rotated by it: an axis ending at (0.5, 0.5, 0.7) gives 45 degrees.
    double roll = std::atan2(xAxis.y, xAxis.x) * 180 / M_PI;
    struct Drawn {
        double z;
        std::string svg;
    };
    std::vector<Drawn> drawn;
    const double m = std::max(w, h) * 0.45;  // margin for pieces that swing outside the picture
    for (const auto& s : level.at("Shapes")) {
        Vec2 p = PieceCentre(s) - c;
        double d = Length(p);
        // L is the piece's distance from the picture's middle in space, and z the depth that
        // yields it while x and y stay put. With half = 320 and d = 100, a draw of L = 260 gives z
        // = 240 or -240. A centre beyond half, say d = 400, may reach up to 480. When hi equals d
        // there is no range to draw from, and the piece stays at depth 0.
        double hi = half < d ? d + uni(0, d - half) : half;
        double L = hi > d ? uni(d, hi) : d;
        double z = std::sqrt(std::max(0.0, L * L - d * d)) * (uni(0, 1) < 0.5 ? -1 : 1);
        V3 q = view({p.x, p.y, z});
        // Points are moved here rather than by SVG transforms, which some renderers get wrong.
        double ca = std::cos(roll * M_PI / 180), sa = std::sin(roll * M_PI / 180);
        auto place = [&](double x, double y) {
            // Takes the point relative to its piece's centre, rotates it by roll, and adds it to
            // the turned centre. q.z is left out here, so depth affects only the drawing order,
            // not the size.
            double dx = x - (p.x + c.x), dy = y - (p.y + c.y);
            return Vec2{m + c.x + q.x + dx * ca - dy * sa, m + c.y + q.y + dx * sa + dy * ca};
        };
        std::vector<Vec2> pts;
        if (s.at("Type") == "Ellipse") {
            // The ellipse becomes a polygon of 48 points because an SVG ellipse element cannot be
            // tilted without a transform.
            for (int k = 0; k < 48; ++k) {
                double t = 2 * M_PI * k / 48;
                pts.push_back(
                    place(s.at("cx").get<double>() + s.at("rx").get<double>() * std::cos(t),
                          s.at("cy").get<double>() + s.at("ry").get<double>() * std::sin(t)));
            }
        } else {
            for (const auto& pt : s.at("Points"))
                pts.push_back(place(pt.at("x").get<double>(), pt.at("y").get<double>()));
        }
        std::ostringstream g;
        g << "<polygon fill=\"" << s.at("Fill").get<std::string>() << "\" points=\"";
        for (Vec2 v : pts) g << v.x << "," << v.y << " ";
        g << "\"/>";
        drawn.push_back({q.z, g.str()});
    }
    // Drawn from the smallest z up, so pieces with a larger z cover the others; the stable sort
    // keeps level order at equal depth.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn& a, const Drawn& b) { return a.z < b.z; });
    // The canvas is the picture plus m on each side: 640 by 480 gives m = 288 and a canvas of 1216
    // by 1056.
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" stroke=\"none\" viewBox=\"0 0 " << w + 2 * m
        << " " << h + 2 * m << "\" width=\"" << std::lround(w + 2 * m) << "\" height=\""
        << std::lround(h + 2 * m) << "\"><rect width=\"" << w + 2 * m << "\" height=\"" << h + 2 * m
        << "\" fill=\"#2d2f3a\"/>";
    for (const Drawn& d : drawn) out << d.svg;
    out << "</svg>\n";
    return out.str();
}

}  // namespace svg2level
