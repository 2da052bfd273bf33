/*
 * Turns level picture text into checked shapes and, on request, into a vector drawing. Load finds
 * the resource and passes its text to Read, which runs ReadInto inside a try block; the helpers
 * below throw Malformed at the first fault, and Read turns that into the result's error. One Box
 * and one point total run through all shapes of a picture, gathering the extent and enforcing the
 * common limit. ToVectorPicture accepts only results without an error.
 */
#include "puzzle/LevelPicture.h"

#include "core/Utils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/JsonDepth.h"
#include "engine/Resources.h"
#include "puzzle/ShapeEllipse.h"
#include "puzzle/ShapePolygon.h"

namespace {

using nlohmann::json;

// A reading failure; caught in Read, which turns it into the result's error.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes a JSON number or a string holding one. The value is tested both as double and as float,
// because 1e39 is finite as a double but overflows a float.
float Number(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end())
        throw Malformed(std::string("missing number \"") + key + "\"");
    std::optional<float> v;
    if (it->is_number()) {
        const double d = it->get<double>();
        if (std::isfinite(d) && std::isfinite(static_cast<float>(d)))
            v = static_cast<float>(d);
    } else if (it->is_string()) {
        v = LevelPicture::ParseNumber(it->get<std::string>());
    }
    if (!v)
        throw Malformed(std::string("\"") + key + "\" is not a finite number: " + it->dump());
    return *v;
}

const json& Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end())
        throw Malformed(std::string("missing \"") + key + "\"");
    return *it;
}

// Grey is returned before "Fill" is looked up, so a picture read as grey may have missing or
// malformed fills that would fail it in colour.
gui::Color Fill(const json& shape, bool isGray) {
    if (isGray)
        return {0.5f, 0.5f, 0.5f, 1.0f};
    auto it = shape.find("Fill");
    std::optional<gui::Color> c;
    if (it != shape.end() && it->is_string())
        c = LevelPicture::ParseFill(it->get<std::string>());
    if (!c)
        throw Malformed("shape without a \"Fill\" of the form #rrggbb");
    return *c;
}

// A shape's number within the coordinate limit, or the reason it is not.
float Coordinate(const json& obj, const char* key) {
    const float v = Number(obj, key);
    if (std::fabs(v) > LevelPicture::MaxCoordinate)
        throw Malformed(std::string("\"") + key + "\" = " + std::to_string(v) + " is beyond ±" +
                        std::to_string(static_cast<int>(LevelPicture::MaxCoordinate)));
    return v;
}

// A count equal to the limit still passes; only one above it throws.
void CheckCount(size_t count, size_t limit, const char* what) {
    if (count > limit)
        throw Malformed(std::string("too many ") + what + ": more than " + std::to_string(limit));
}

// Running extent of the picture. Widen expects each pair in order, x0 <= x1 and y0 <= y1, which
// ReadEllipse ensures by refusing negative radii first.
struct Box {
    float minX, minY, maxX, maxY;
    void Widen(float x0, float y0, float x1, float y1) {
        minX = std::min(minX, x0);
        minY = std::min(minY, y0);
        maxX = std::max(maxX, x1);
        maxY = std::max(maxY, y1);
    }
};

std::unique_ptr<ShapeBase> ReadPolygon(const json& shape, Box& box, size_t& totalPoints) {
    const json& points = Member(shape, "Points");
    if (!points.is_array())
        throw Malformed("\"Points\" is not an array");
    if (points.empty())
        throw Malformed("polygon without points");
    CheckCount(points.size(), LevelPicture::MaxShapePoints, "points in one polygon");
    // The caller's total covers every polygon read so far and is checked before memory is reserved
    // for this one's points.
    totalPoints += points.size();
    CheckCount(totalPoints, LevelPicture::MaxPoints, "polygon points in the picture");
    auto poly = std::make_unique<ShapePolygon>();
    poly->Points.reserve(points.size());
    for (const json& p : points) {
        if (!p.is_object())
            throw Malformed("a polygon point is not an object");
        const float x = Coordinate(p, "x"), y = Coordinate(p, "y");
        poly->Points.emplace_back(x, y);
        box.Widen(x, y, x, y);
    }
    return poly;
}

std::unique_ptr<ShapeBase> ReadEllipse(const json& shape, Box& box) {
    auto e = std::make_unique<ShapeEllipse>();
    e->Center = {Coordinate(shape, "cx"), Coordinate(shape, "cy")};
    e->Radius = {Coordinate(shape, "rx"), Coordinate(shape, "ry")};
    if (e->Radius.x < 0 || e->Radius.y < 0)
        throw Malformed("an ellipse with a negative radius");
    box.Widen(e->Center.x - e->Radius.x, e->Center.y - e->Radius.y, e->Center.x + e->Radius.x,
              e->Center.y + e->Radius.y);
    return e;
}

void ReadInto(const std::string& text, bool isGray, LevelPictureData& out) {
    // Size and nesting depth are both checked on the raw text, before the parser builds anything
    // from it.
    CheckCount(text.size(), LevelPicture::MaxTextBytes, "bytes");
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw Malformed(*tooDeep);
    // With exceptions switched off, the parser reports bad text as a discarded value, hence the
    // test instead of a catch.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded())
        throw Malformed("not valid JSON");
    if (!doc.is_object())
        throw Malformed("not a JSON object");
    auto name = doc.find("Name");
    // A name that is not a string is kept as its JSON text, so 12 becomes "12".
    if (name != doc.end())
        out.name = name->is_string() ? name->get<std::string>() : name->dump();
    const json& rect = Member(doc, "Rect");
    if (!rect.is_object())
        throw Malformed("\"Rect\" is not an object");
    out.rectWidth = Coordinate(rect, "width");
    out.rectHeight = Coordinate(rect, "height");
    // "x" and "y" may be absent and then stay 0; neither enters the bounding box.
    if (rect.contains("x"))
        out.rectX = Number(rect, "x");
    if (rect.contains("y"))
        out.rectY = Number(rect, "y");
    const json& shapes = Member(doc, "Shapes");
    if (!shapes.is_array())
        throw Malformed("\"Shapes\" is not an array");

    // The box starts inside out, so the first shape sets real bounds. With width 100, a polygon
    // from x = 20 to 60 gives 20 to 60, while one from 120 to 150 gives 100 to 150, because minX
    // starts at the width.
    Box box{out.rectWidth, out.rectHeight, 0, 0};
    size_t totalPoints = 0;
    for (const json& s : shapes) {
        // Entries that are no object, or have no text "Type", are passed over like unknown types;
        // a fault inside a known type fails the whole picture.
        if (!s.is_object())
            continue;
        auto type = s.find("Type");
        if (type == s.end() || !type->is_string())
            continue;
        std::unique_ptr<ShapeBase> shape;
        if (*type == "Polygon") {
            shape = ReadPolygon(s, box, totalPoints);
        } else if (*type == "Ellipse") {
            shape = ReadEllipse(s, box);
        } else {
            continue;
        }
        shape->Fill = Fill(s, isGray);
        out.shapes.push_back(std::move(shape));
        CheckCount(out.shapes.size(), LevelPicture::MaxShapes, "shapes");
    }
    if (out.shapes.empty())
        throw Malformed("no drawable shape");
    if (box.maxX - box.minX <= 0 && box.maxY - box.minY <= 0)
        throw Malformed("empty picture");
    out.minX = box.minX;
    out.minY = box.minY;
    out.maxX = box.maxX;
    out.maxY = box.maxY;
}

}  // namespace

std::string LevelPicture::ResourceName(const std::string& address) {
    // Only the full prefix "data/" marks a finished name: "database/1" becomes "data/database/1".
    if (address.rfind("data/", 0) == 0)
        return address;
    return "data" + (address.rfind("/", 0) == 0 ? address : "/" + address);
}

std::optional<gui::Color> LevelPicture::ParseFill(const std::string& text) {
    if (text.size() < 7)
        return std::nullopt;
    // Two hex digits from index i scaled to 0..1: "#ff8000" gives 1, 128/255 (about 0.5) and 0.
    // The length test above guarantees that index 6 exists.
    auto channel = [&](size_t i) {
        return static_cast<float>(QCore::Utils::Hex2Ten(text.substr(i, 2))) / 255.0f;
    };
    return gui::Color{channel(1), channel(3), channel(5), 1.0f};
}

std::optional<float> LevelPicture::ParseNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string s = text.substr(first, last - first + 1);
    // strtof would also take "inf", "nan" and hexadecimal such as "0x10"; this character filter
    // keeps them out.
    if (s.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // Text that strtof reads only in part, such as "1-2", stops short of the end and is refused;
    // "1e99" overflows to infinity and is refused too.
    if (end != s.c_str() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

LevelPictureData LevelPicture::Read(const std::string& text, bool isGray) {
    LevelPictureData out;
    try {
        // A fault may come after some shapes were stored, so the handler clears them. The name and
        // "Rect" values read by then remain in the result.
        ReadInto(text, isGray, out);
    } catch (const std::exception& e) {
        out.shapes.clear();
        out.error = e.what();
    }
    return out;
}

LevelPictureData LevelPicture::Load(const std::string& address, bool isGray) {
    LevelPictureData out;
    std::optional<std::string> text;
    const std::string name = ResourceName(address);
    try {
        text = engine::Resources::LoadText(name);
    } catch (const std::exception& e) {
        out.error = std::string("bad picture name ") + name + ": " + e.what();
        return out;
    }
    if (!text || text->empty()) {
        out.error = "level picture missing or empty: " + name;
        return out;
    }
    out = Read(*text, isGray);
    // Read knows only the text, so the resource name is put in front of its message here.
    if (!out.ok())
        out.error = name + ": " + out.error;
    return out;
}

std::optional<gui::VectorPicture> LevelPicture::ToVectorPicture(const LevelPictureData& data) {
    if (!data.ok())
        return std::nullopt;
    gui::VectorPicture pic;
    pic.origin = {data.minX, data.minY};
    pic.size = {data.maxX - data.minX, data.maxY - data.minY};
    pic.shapes.reserve(data.shapes.size());
    // Shapes keep their order and number, so index i here is also index i in the picture data, and
    // drawing stays back to front.
    for (const auto& s : data.shapes) {
        gui::VectorShape v;
        v.color = s->Fill;
        if (s->Type == ShapeType::Polygon) {
            v.kind = gui::VectorShape::Kind::Polygon;
            v.points = static_cast<const ShapePolygon&>(*s).Points;
        } else {
            // ReadInto creates only polygons and ellipses, so whatever is not a polygon can be
            // cast to an ellipse.
            const auto& e = static_cast<const ShapeEllipse&>(*s);
            v.kind = gui::VectorShape::Kind::Ellipse;
            v.center = e.Center;
            v.radius = e.Radius;
        }
        pic.shapes.push_back(std::move(v));
    }
    return pic;
}
