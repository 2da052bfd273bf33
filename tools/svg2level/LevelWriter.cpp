/*
 * Builds the level JSON from pieces, prints it as text, and draws such JSON as an SVG preview.
 * LevelJson moves the picture's origin to zero and scales its longer side to the requested size;
 * the preview reads the result back, so keys and Type values have to match between the two.
 * Coordinates are rounded while the JSON is built, which means the preview shows the rounded
 * shapes.
 */
#include "LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace svg2level {

namespace {

// Rounds to two decimals. Adding 0.0 turns a negative zero into plain zero, so -0.001 is not
// written as -0.0.
double Round2(double v) {
    return std::round(v * 100) / 100 + 0.0;
}

}  // namespace

nlohmann::ordered_json LevelJson(const std::string& name, const SvgPicture& picture,
                                 const std::vector<Piece>& pieces, double size) {
    // One factor for both axes keeps the proportions: a 400 by 200 picture with size 1000 gets 2.5
    // and a Rect of 1000 by 500. The longer side must be above zero.
    double scale = size / std::max(picture.width, picture.height);
    auto X = [&](double x) { return Round2((x - picture.x) * scale); };
    auto Y = [&](double y) { return Round2((y - picture.y) * scale); };
    nlohmann::ordered_json level;
    level["Name"] = name;
    level["Rect"] = {{"x", 0},
                     {"y", 0},
                     {"width", Round2(picture.width * scale)},
                     {"height", Round2(picture.height * scale)}};
    nlohmann::ordered_json shapes = nlohmann::ordered_json::array();
    for (const Piece& piece : pieces) {
        nlohmann::ordered_json s;
        if (piece.isEllipse) {
            s["Type"] = "Ellipse";
            s["Fill"] = piece.fill.Hex();
            s["cx"] = X(piece.center.x);
            s["cy"] = Y(piece.center.y);
            // Radii are lengths, so they are scaled but not shifted by the picture's origin as the
            // centre is.
            s["rx"] = Round2(piece.radius.x * scale);
            s["ry"] = Round2(piece.radius.y * scale);
        } else {
            s["Type"] = "Polygon";
            s["Fill"] = piece.fill.Hex();
            nlohmann::ordered_json pts = nlohmann::ordered_json::array();
            for (Vec2 p : piece.outline) pts.push_back({{"x", X(p.x)}, {"y", Y(p.y)}});
            s["Points"] = std::move(pts);
        }
        shapes.push_back(std::move(s));
    }
    level["Shapes"] = std::move(shapes);
    return level;
}

// Puts each element of a top-level array on its own line and every other value on one line. Keys
// come out in the order they were inserted, because the type is ordered_json.
std::string FormatLevel(const nlohmann::ordered_json& level) {
    std::ostringstream out;
    out << "{\n";
    bool first = true;
    for (const auto& [key, value] : level.items()) {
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

// Uses at() for its keys, so a level that lacks one raises an exception instead of drawing a
// partial picture.
std::string PreviewSvg(const nlohmann::json& level, bool outlines) {
    const auto& rect = level.at("Rect");
    double w = rect.at("width").get<double>(), h = rect.at("height").get<double>();
    std::ostringstream out;
    // A margin of 10 on each side adds 20 to both dimensions: a 1000 by 500 level gets the view
    // box -10 -10 1020 520.
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-10 -10 " << w + 20 << " " << h + 20
        << "\" width=\"" << std::lround(w + 20) << "\" height=\"" << std::lround(h + 20)
        << "\"><rect x=\"-10\" y=\"-10\" width=\"" << w + 20 << "\" height=\"" << h + 20
        << "\" fill=\"#2d2f3a\"/>";
    std::string stroke = outlines ? " stroke=\"#ffffff\" stroke-width=\"0.8\"" : "";
    for (const auto& s : level.at("Shapes")) {
        std::string fill = s.at("Fill").get<std::string>();
        // Any other Type is drawn as a polygon and therefore needs Points.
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
    out << "</svg>\n";
    return out.str();
}

}  // namespace svg2level
