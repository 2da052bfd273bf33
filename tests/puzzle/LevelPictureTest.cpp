/*
 * Checks how a level picture goes from JSON text to shapes: first the parsers for addresses, fills
 * and numbers, then Read on text built in memory, then Load on fixture files. The in-memory tests
 * wrap shape fragments with Picture and touch no file, while the tests of the fixture class set
 * the resource root first, because Load resolves its address under it. A picture that cannot be
 * used comes back as data whose ok() is false and whose error says why, not as an exception.
 */
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include "engine/Resources.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/ShapeEllipse.h"
#include "puzzle/ShapePolygon.h"

namespace {

// Alpha is expected to be 1 throughout, since a fill text holds only red, green and blue.
// EXPECT_FLOAT_EQ allows a few units of rounding, so quotients such as 128 / 255.0f need not match
// bit for bit.
void ExpectColor(const gui::Color& c, float r, float g, float b) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

// Both arguments are pasted in as they are: shapes is a comma-separated run of JSON objects
// without brackets, and rect may be deliberately wrong, such as []. An empty shapes gives
// "Shapes":[].
std::string Picture(const std::string& shapes,
                    const std::string& rect = R"({"x":0,"y":0,"width":100,"height":100})") {
    return R"({"Name":"t","Rect":)" + rect + R"(,"Shapes":[)" + shapes + "]}";
}

class LevelPictureLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(TESSA_TEST_FIXTURES) + "/puzzle");
    }
};

}  // namespace

// The three forms must end in one name, or the same picture would be looked up in different
// places.
TEST(LevelPictureTest, ResourceNameForms) {
    EXPECT_EQ(LevelPicture::ResourceName("data/p/12"), "data/p/12");
    EXPECT_EQ(LevelPicture::ResourceName("/p/12"), "data/p/12");
    EXPECT_EQ(LevelPicture::ResourceName("p/12"), "data/p/12");
}

TEST(LevelPictureTest, FillColours) {
    // Hex 80 is 128, so green is 128 / 255, about 0.502, and not exactly one half.
    ExpectColor(*LevelPicture::ParseFill("#ff8000"), 1, 128 / 255.0f, 0);
    ExpectColor(*LevelPicture::ParseFill("#FF8000"), 1, 128 / 255.0f, 0);
    // An x may stand where # does. The six digits after it are read in pairs: 0a, 0b and 0c give
    // 10, 11 and 12.
    ExpectColor(*LevelPicture::ParseFill("x0a0b0c"), 10 / 255.0f, 11 / 255.0f, 12 / 255.0f);
    // A character that is not a hex digit counts 0; characters past the seventh are ignored.
    ExpectColor(*LevelPicture::ParseFill("#g1zz0fXX"), 1 / 255.0f, 0, 15 / 255.0f);
    // Three-digit shorthand is refused, not widened to six digits.
    EXPECT_FALSE(LevelPicture::ParseFill("#fff"));
}

TEST(LevelPictureTest, NumbersFromText) {
    EXPECT_EQ(LevelPicture::ParseNumber("12"), 12.0f);
    // Spaces around the number are accepted, and so is an exponent: -3.5 × 100 is -350.
    EXPECT_EQ(LevelPicture::ParseNumber(" -3.5e2 "), -350.0f);
    // Several of these would pass a plain strtof: it reads nan, inf and 0x10, and stops after the
    // 12 of 12px. 1e50 is a well-formed number but lies above the largest float, about 3.4e38.
    for (const char* bad : {"", "abc", "1,5", "nan", "inf", "1e50", "0x10", "12px"})
        EXPECT_FALSE(LevelPicture::ParseNumber(bad)) << bad;
}

// The maximum starts at 0 and the minimum does not: a polygon spanning x 20 to 60 gives minX 20,
// while one spanning -40 to -20 gives minX -40 and maxX 0. Shapes may also pass the file's 100 ×
// 100 Rect without being clipped, as the ellipse at 100 with radius 50 reaches 150.
TEST(LevelPictureTest, BoundingBoxStartsFromTheFileSize) {
    struct Case {
        const char* name;
        std::string shapes;
        float minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {"inside, away from the origin",
         R"({"Type":"Polygon","Fill":"#000000","Points":[{"x":20,"y":30},{"x":60,"y":30},{"x":40,"y":70}]})",
         20, 30, 60, 70},
        {"negative coordinates",
         R"({"Type":"Polygon","Fill":"#000000","Points":[{"x":-20,"y":-5},{"x":50,"y":10},{"x":0,"y":40}]})",
         -20, -5, 50, 40},
        {"entirely left of zero keeps maxX at 0",
         R"({"Type":"Polygon","Fill":"#000000","Points":[{"x":-40,"y":10},{"x":-20,"y":10},{"x":-30,"y":30}]})",
         -40, 10, 0, 30},
        {"an ellipse widens by its radii",
         R"({"Type":"Ellipse","Fill":"#000000","cx":50,"cy":50,"rx":30,"ry":10})", 20, 40, 80, 60},
        {"beyond the file size",
         R"({"Type":"Ellipse","Fill":"#000000","cx":100,"cy":100,"rx":50,"ry":50})", 50, 50, 150,
         150},
    };
    for (const Case& c : cases) {
        // The false keeps the fills of the text; true would turn them grey.
        LevelPictureData d = LevelPicture::Read(Picture(c.shapes), false);
        ASSERT_TRUE(d.ok()) << c.name << ": " << d.error;
        EXPECT_EQ(d.minX, c.minX) << c.name;
        EXPECT_EQ(d.minY, c.minY) << c.name;
        EXPECT_EQ(d.maxX, c.maxX) << c.name;
        EXPECT_EQ(d.maxY, c.maxY) << c.name;
    }
}

TEST(LevelPictureTest, MalformedPicturesAreRejectedWithAReason) {
    // A valid triangle, so that in the cases using it only the Rect or its absence can be the
    // cause of the refusal.
    const std::string tri =
        R"({"Type":"Polygon","Fill":"#000000","Points":[{"x":1,"y":1},{"x":5,"y":1},{"x":3,"y":4}]})";
    // Numbers may be given as JSON strings, so "wide", "a" and "NaN" have to fail as numbers, not
    // as types. 1e300 is a valid JSON double that no float can hold.
    const std::string cases[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"Name":"t","Shapes":[)" + tri + "]}",
        R"({"Name":"t","Rect":{"x":0,"y":0,"width":100,"height":100}})",
        Picture(tri, R"({"x":0,"y":0,"width":"wide","height":100})"),
        Picture(tri, "[]"),
        R"({"Rect":{"width":10,"height":10},"Shapes":{"a":1}})",
        Picture(R"({"Type":"Polygon","Fill":"#000000","Points":{"x":1,"y":1}})"),
        Picture(R"({"Type":"Polygon","Fill":"#000000","Points":[]})"),
        Picture(R"({"Type":"Polygon","Fill":"#000000","Points":[{"x":"a","y":1}]})"),
        Picture(R"({"Type":"Polygon","Fill":"#000000","Points":[{"x":"NaN","y":1}]})"),
        Picture(R"({"Type":"Polygon","Fill":"#000000","Points":[{"x":1e300,"y":1}]})"),
        Picture(R"({"Type":"Polygon","Fill":"#000000","Points":[{"y":1}]})"),
        Picture(R"({"Type":"Ellipse","Fill":"#000000","cx":1,"cy":1,"rx":true,"ry":1})"),
        Picture(R"({"Type":"Ellipse","Fill":"#000000","cx":50,"cy":50,"rx":-10,"ry":15})"),
        Picture(R"({"Type":"Ellipse","Fill":"#00","cx":1,"cy":1,"rx":1,"ry":1})"),
        Picture(R"({"Type":"Ellipse","cx":1,"cy":1,"rx":1,"ry":1})"),
        Picture(R"({"Type":"Circle","Fill":"#000000"})"),
        Picture(""),
        Picture(R"({"Type":"Ellipse","Fill":"#000000","cx":0,"cy":0,"rx":0,"ry":0})",
                R"({"x":0,"y":0,"width":0,"height":0})"),
    };
    for (const std::string& text : cases) {
        LevelPictureData d = LevelPicture::Read(text, false);
        EXPECT_FALSE(d.ok()) << text;
        EXPECT_FALSE(d.error.empty()) << text;
        // No partly read shapes may remain, or a caller could draw half a picture.
        EXPECT_TRUE(d.shapes.empty()) << text;
    }
}

// Pictures past the reader's limits: too many corners (whose meshes would stall the game) or
// numbers beyond ±1e6 (which the depth scatter turns into int).
TEST(LevelPictureTest, PicturesBeyondTheLimitsAreRejectedNamingTheLimit) {
    // Builds a zigzag of n corners whose x alternates between 0 and the given x while y rises by
    // 1: polygon(3, -2e6f) gives (0, 0), (-2000000, 1), (0, 2).
    auto polygon = [](size_t n, float x = 1) {
        std::string points;
        for (size_t i = 0; i < n; ++i)
            points += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i % 2 ? x : 0) +
                      R"(,"y":)" + std::to_string(i) + "}";
        return R"({"Type":"Polygon","Fill":"#000000","Points":[)" + points + "]}";
    };
    std::string many;
    // Each polygon holds just the number of points allowed to one, so only the total can be
    // refused. The added 1 makes up for the division rounding down: with limits of 10 and 4 it
    // would make 3 polygons, 12 points.
    for (size_t i = 0; i < LevelPicture::MaxPoints / LevelPicture::MaxShapePoints + 1; ++i)
        many += (i ? "," : "") + polygon(LevelPicture::MaxShapePoints);
    struct Case {
        std::string text;
        const char* reason;
    };
    // The trailing spaces and the 200 nested brackets are valid JSON, so those two texts can fail
    // only on size and depth. The quoted "rx" and "height" require the message to name the
    // offending field.
    const Case cases[] = {
        {Picture(polygon(3, -2e6f)), "beyond"},
        {Picture(R"({"Type":"Ellipse","Fill":"#000000","cx":1,"cy":1,"rx":1e7,"ry":1})"), "\"rx\""},
        {Picture(polygon(3), R"({"x":0,"y":0,"width":100,"height":-5e6})"), "\"height\""},
        {Picture(polygon(LevelPicture::MaxShapePoints + 1)), "too many points in one polygon"},
        {Picture(many), "too many polygon points"},
        {Picture(polygon(3)) + std::string(LevelPicture::MaxTextBytes, ' '), "too many bytes"},
        {R"({"Name":)" + std::string(200, '[') + std::string(200, ']') + "}", "nested deeper"},
    };
    for (const Case& c : cases) {
        LevelPictureData d = LevelPicture::Read(c.text, false);
        EXPECT_FALSE(d.ok()) << c.reason;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
        EXPECT_TRUE(d.shapes.empty()) << c.reason;
    }
    // The limits themselves are still allowed: a polygon of exactly MaxShapePoints corners
    // reaching x = 1e6 is read.
    EXPECT_TRUE(
        LevelPicture::Read(Picture(polygon(LevelPicture::MaxShapePoints, 1e6f)), false).ok());
}

// The fuzzer's smallest case, one corner far beyond int range: refused, naming the file.
TEST_F(LevelPictureLoadTest, AHugeCoordinateIsRefusedNamingTheFile) {
    LevelPictureData d = LevelPicture::Load("p/huge", false);
    // rfind with position 0 tests for a prefix. The message opens with the full resource name,
    // although the address lacked "data/", and prints the number in full; 3000000000 is above the
    // int maximum of 2147483647.
    EXPECT_EQ(d.error.rfind("data/p/huge: \"x\" = 3000000000", 0), 0u) << d.error;
    EXPECT_TRUE(d.shapes.empty());
}

TEST_F(LevelPictureLoadTest, ReadsShapesInFileOrderWithNumbersFromStrings) {
    LevelPictureData d = LevelPicture::Load("p/square", false);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.name, "square");
    EXPECT_EQ(d.rectWidth, 400);
    ASSERT_EQ(d.shapes.size(), 3u);  // the "Text" shape is skipped
    EXPECT_EQ(d.shapes[0]->Type, ShapeType::Polygon);
    ExpectColor(d.shapes[0]->Fill, 1, 128 / 255.0f, 0);
    // static_cast checks nothing, so this line relies on the shapes keeping the file's order, with
    // the ellipse second.
    const auto& e = static_cast<const ShapeEllipse&>(*d.shapes[1]);
    EXPECT_EQ(e.Type, ShapeType::Ellipse);
    EXPECT_EQ(e.Center, glm::vec2(200, 150.5f));
    EXPECT_EQ(e.Radius, glm::vec2(30, 20));
    ExpectColor(e.Fill, 10 / 255.0f, 11 / 255.0f, 12 / 255.0f);
    const auto& p = static_cast<const ShapePolygon&>(*d.shapes[2]);
    EXPECT_EQ(p.Points[2], glm::vec2(320, 340));
    // The ellipse spans only 170 to 230 by 130.5 to 170.5, so these limits come from the two
    // polygons. They are also narrower than the Rect, whose width is 400.
    EXPECT_EQ(d.minX, 50);
    EXPECT_EQ(d.minY, 60);
    EXPECT_EQ(d.maxX, 350);
    EXPECT_EQ(d.maxY, 340);

    LevelPictureData gray = LevelPicture::Load("p/square", true);
    for (const auto& s : gray.shapes) ExpectColor(s->Fill, 0.5f, 0.5f, 0.5f);
}

TEST_F(LevelPictureLoadTest, AddressFormsLoadTheSameFileAndMissingOnesFail) {
    for (const char* address : {"p/triangle", "/p/triangle", "data/p/triangle"}) {
        LevelPictureData d = LevelPicture::Load(address, false);
        EXPECT_TRUE(d.ok()) << address << ": " << d.error;
        EXPECT_EQ(d.name, "triangle") << address;
    }
    // An address that climbs with .. and an empty one fail in the same way as a missing file,
    // through ok().
    for (const char* address : {"p/none", "../p/triangle", ""}) {
        LevelPictureData d = LevelPicture::Load(address, false);
        EXPECT_FALSE(d.ok()) << address;
    }
}

TEST_F(LevelPictureLoadTest, ThumbnailSourceKeepsTheBoundingBox) {
    auto pic = LevelPicture::ToVectorPicture(LevelPicture::Load("/p/negative", false));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->origin, glm::vec2(-40, -20));
    // The size is an extent, not the far corner: from (-40, -20) it reaches (60, 30).
    EXPECT_EQ(pic->size, glm::vec2(100, 50));
    ASSERT_EQ(pic->shapes.size(), 2u);
    EXPECT_EQ(pic->shapes[1].kind, gui::VectorShape::Kind::Ellipse);
    // The centre stays in the file's coordinates. Measured from the origin corner, a point inside
    // the box could not have a negative y.
    EXPECT_EQ(pic->shapes[1].center, glm::vec2(50, -5));
    // The result of a failed load may be passed straight on; it gives no picture instead of an
    // empty one.
    EXPECT_FALSE(LevelPicture::ToVectorPicture(LevelPicture::Load("/p/none", false)));
}
