// A player's SVG picture turned into a level picture: the count of pieces, what is left out with
// a notice, what is refused and why, progress and cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/LevelPicture.h"
#include "puzzle/PictureImport.h"
#include "support/Fixtures.h"

namespace {

// The box is the viewBox text: left, top, width, height. Bodies quote their attributes with single
// quotes, which spares escaping in C++ strings.
std::string Svg(const std::string& body, const std::string& box = "0 0 32 32") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + box + "\">" + body + "</svg>";
}

// The circle lies wholly over the square, and the fills use both a hex and a named colour.
const std::string kTwoColours =
    "<rect width='32' height='32' fill='#2255aa'/>"
    "<circle cx='16' cy='16' r='8' fill='gold'/>";

// The reason of a refusal ("" when the picture was accepted).
std::string Refusal(const std::string& svg, int pieces = 0) {
    // Catches only the import's own Error, so any other exception still fails the test. A count of
    // 0 leaves the number of pieces to the picture's detail.
    try {
        PictureImport::Convert(svg, "test", pieces);
    } catch (const PictureImport::Error& e) {
        return e.what();
    }
    return "";
}

TEST(PictureImportTest, AShippedIconBecomesALevelOfTheCountItsDetailAsks) {
    const std::string svg = testsupport::ReadFixture("puzzle/pictures/sailboat.svg");
    ASSERT_FALSE(svg.empty());
    const PictureImport::Result r = PictureImport::Convert(svg, "Sailboat", 0);
    const LevelPictureData data = LevelPicture::Read(r.level, false);
    ASSERT_TRUE(data.ok()) << data.error;
    EXPECT_EQ(data.name, "Sailboat");
    EXPECT_EQ(static_cast<int>(data.shapes.size()), r.pieces);
    // 3 × 1 + 12 = 15 is the count PiecesFor gives for a detail of 1, the least an automatic
    // import should yield.
    EXPECT_GE(r.pieces, 3 * 1 + 12);
    EXPECT_TRUE(r.leftOut.empty());
    // The count must agree in three places: the shapes read back, the result and the check of the
    // level text.
    EXPECT_EQ(PictureImport::CheckLevel(r.level), r.pieces);
}

TEST(PictureImportTest, PiecesGivenAreCut) {
    for (int pieces : {PictureImport::MinPieces, 40, PictureImport::MaxPieces}) {
        const PictureImport::Result r = PictureImport::Convert(Svg(kTwoColours), "x", pieces);
        // The count asked for is a lower bound, since cutting may give more. At MaxPieces the two
        // bounds meet, so that count must be hit exactly.
        EXPECT_GE(r.pieces, pieces);
        EXPECT_LE(r.pieces, PictureImport::MaxPieces);
    }
}

TEST(PictureImportTest, PieceCountFollowsDetailWithinTheRange) {
    // The count is 3 × detail + 12: 1 gives 15 and 20 gives 72, while 100 would give 312 and is
    // held at MaxPieces.
    EXPECT_EQ(PictureImport::PiecesFor(1), 15);
    EXPECT_EQ(PictureImport::PiecesFor(20), 72);
    EXPECT_EQ(PictureImport::PiecesFor(100), PictureImport::MaxPieces);
}

TEST(PictureImportTest, FeaturesPiecesCannotShowAreLeftOutByName) {
    const std::string svg =
        Svg(kTwoColours +
            "<text x='2' y='8'>hi</text><image href='a.png' width='4' height='4'/>"
            "<path d='M0 0h8v8z' fill='url(#g)'/>"
            "<rect x='20' y='20' width='6' height='6' fill='red' filter='url(#f)'/>");
    const PictureImport::Result r = PictureImport::Convert(svg, "x", 0);
    // One notice for each of the four features. The two plain shapes remain, so the import
    // succeeds and does not throw.
    ASSERT_EQ(r.leftOut.size(), 4u);
    auto mentions = [&](const std::string& what) {
        return std::any_of(r.leftOut.begin(), r.leftOut.end(),
                           [&](const std::string& s) { return s.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("<text>"));
    EXPECT_TRUE(mentions("<image>"));
    EXPECT_TRUE(mentions("gradient"));
    EXPECT_TRUE(mentions("filter"));
}

TEST(PictureImportTest, BadPicturesAreRefusedWithTheirReason) {
    // Fills a 20 × 10 grid of cells, each a square with a circle in its middle: i = 21 lands at x
    // 10, y 10. Even if squares of one colour were joined, the 200 circles do not touch and alone
    // exceed the 160 pieces allowed.
    std::string manyColours;
    for (int i = 0; i < 200; ++i)
        manyColours += "<rect x='" + std::to_string(i % 20 * 10) + "' y='" +
                       std::to_string(i / 20 * 10) + "' width='10' height='10' fill='#" +
                       (i % 2 ? "ff0000" : "00ff00") + "'/>" + "<circle cx='" +
                       std::to_string(i % 20 * 10 + 5) + "' cy='" +
                       std::to_string(i / 20 * 10 + 5) + "' r='3' fill='#0000ff'/>";
    // The counts 4 and 161 lie just outside the range. An empty reason marks the case that gets
    // its own checks below.
    const struct {
        const char* what;
        std::string svg;
        int pieces;
        const char* reason;
    } cases[] = {
        {"not XML", "just some text", 0, "not an SVG picture"},
        {"not SVG", "<html><body/></html>", 0, "not <svg>"},
        {"no size", "<svg><rect width='3' height='3'/></svg>", 0, "neither viewBox"},
        {"empty", Svg(""), 0, "nothing in the picture can be filled"},
        {"text only", Svg("<text>hello</text>"), 0, "nothing in the picture can be filled"},
        {"too large", Svg(std::string(PictureImport::MaxFileBytes, ' ')), 0, "too large"},
        {"too many colours", Svg(manyColours, "0 0 200 100"), 0, "too many pieces"},
        {"too few pieces asked", Svg(kTwoColours), 4, "5 to 160 pieces"},
        {"too many pieces asked", Svg(kTwoColours), 161, "5 to 160 pieces"},
        {"bad path", Svg("<path d='M0 0 L 3' fill='red'/>"), 0, ""},
    };
    for (const auto& c : cases) {
        const std::string reason = Refusal(c.svg, c.pieces);
        // Searching for an empty string succeeds on any text, so this case would prove nothing in
        // the other branch.
        if (*c.reason == '\0') {
            // A path that cannot be read is left out; nothing else is there to fill.
            EXPECT_NE(reason.find("nothing in the picture"), std::string::npos) << c.what;
            // The refusal also carries the notice of what was left out, so the player learns why
            // nothing remained.
            EXPECT_NE(reason.find("path data"), std::string::npos) << c.what << ": " << reason;
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        }
    }
}

TEST(PictureImportTest, ProgressRisesToTheEndAndStopGivesUp) {
    std::vector<float> steps;
    PictureImport::Convert(Svg(kTwoColours), "x", 0, [&](float f) { steps.push_back(f); });
    ASSERT_FALSE(steps.empty());
    // is_sorted accepts equal neighbours, so progress may repeat a value but not fall back.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), 1.0f);

    std::stop_source stop;
    EXPECT_THROW(PictureImport::Convert(
                     Svg(kTwoColours), "x", 0,
                     [&](float f) {
                         // Asks to stop from within the callback, once work is under way, so
                         // Convert has to notice the token between steps and not just at the
                         // start.
                         if (f > 0.2f)
                             stop.request_stop();
                     },
                     stop.get_token()),
                 PictureImport::Cancelled);
}

TEST(PictureImportTest, NamesAreCleanTextOfALimitedLength) {
    // The byte ff never occurs in UTF-8 and becomes a question mark; the 63 bytes are then cut to
    // 40. The letters are a separate string because an a written straight after \xff would be read
    // as part of the hex escape.
    const PictureImport::Result r =
        PictureImport::Convert(Svg(kTwoColours), std::string("bo\xff") + std::string(60, 'a'), 0);
    EXPECT_EQ(r.name.substr(0, 3), "bo?");
    EXPECT_EQ(r.name.size(), 40u);
}

}  // namespace
