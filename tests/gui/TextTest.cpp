// Line breaking and fitting of text: where lines may break in each script, and Shrink stepping
// down the type scale, never below its smallest size, wrapping first.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "gui/GuiEngine.h"
#include "gui/LineBreak.h"
#include "gui/Text.h"
#include "gui/TextLayout.h"
#include "gui/TypeScale.h"

namespace {

using gui::LineBreak::Between;

TEST(LineBreakTest, WhereALineMayBreak) {
    struct Case {
        char32_t before, after;
        bool allowed;
    };
    const Case cases[] =
        {
            {U' ', U'a', true},    {U'a', U'b', false},   {U'a', U' ', false},
            {U'你', U'好', true},  {U'好', U'，', false}, {U'，', U'你', true},
            {U'さ', U'い', false},  // hiragana stays with what precedes it
            {U'ア', U'し', false}, {U'前', U'の', false}, {U'の', U'レ', true},
            {U'を', U'ク', true},  {U'レ', U'ベ', false},  // a katakana word stays whole
            {U'い', U'！', false}, {U'ち', U'ょ', false}, {U'ル', U'ー', false},
            {U'（', U'先', false}, {U'。', U'先', true},  {U'0', U'개', false},
            {U'드', U'3', false},
        };
    for (const Case& c : cases)
        EXPECT_EQ(Between(c.before, c.after), c.allowed)
            << static_cast<int>(c.before) << " " << static_cast<int>(c.after);
}

class TextFitTest : public guitest::GuiEngine {
  protected:
    static std::vector<std::string> Lines(const std::string& text, float width, float size) {
        gui::TextLayoutOptions o;
        o.maxWidth = width;
        return gui::TextLayout({{text, {size, {0, 0, 0, 1}, false}}}, o, 1.0f).lineTexts();
    }
    static gui::Text& Field(const std::string& text, float w, float h, float size) {
        auto t = std::make_unique<gui::Text>();
        t->SetSize(w, h);
        t->SetFontSize(size);
        t->SetSingleLine(true);
        t->SetAutoSize(gui::AutoSize::Shrink);
        t->SetText(text);
        return *static_cast<gui::Text*>(gui::Root::I().AddChild(std::move(t)));
    }
};

TEST_F(TextFitTest, JapaneseBreaksBetweenPhrasesAndKeepsPunctuationWithItsWord) {
    const auto lines = Lines("先に前のレベルをクリアしてください！", 400, 34);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "先に前のレベルを");
    EXPECT_EQ(lines[1], "クリアしてください！");
    // Without a phrase boundary in reach it still never starts a line with "！".
    for (float width : {100.0f, 130.0f, 160.0f, 190.0f})
        for (const std::string& line : Lines("くださいくださいください！", width, 34))
            EXPECT_NE(line.rfind("！", 0), 0u) << width;
}

TEST_F(TextFitTest, WrappedTextBreaksAfterASentenceAndKeepsKanjiCompoundsWhole) {
    // The month card pop-up's text box.
    EXPECT_EQ(Lines("Month Card daily reward! 30 days left", 520, 32),
              (std::vector<std::string>{"Month Card daily reward!", "30 days left"}));
    EXPECT_EQ(Lines("マンスリーパスの毎日ボーナス！残り30日", 520, 32),
              (std::vector<std::string>{"マンスリーパスの毎日ボーナス！", "残り30日"}));
    // Japanese keeps 解放 together at any width; Chinese, without kana, may split 解锁.
    for (float width : {300.0f, 330.0f, 360.0f, 390.0f, 420.0f})
        for (const std::string& line : Lines("動画を見てこのレベルを解放しますか？", width, 32))
            EXPECT_NE(line.rfind("放", 0), 0u) << width;
    EXPECT_EQ(Lines("观看视频解锁本关？", 32 * 4.5f, 32).front(), "观看视频");
}

TEST_F(TextFitTest, ShrinkStepsDownTheTypeScale) {
    // Titles of one box land on the same steps, never on sizes in between.
    for (const char* title : {"300 Diamanten", "1000 Diamanten", "2500 Diamanten", "Tessa"}) {
        const float size = Field(title, 218, 64, 32).fittedFontSize();
        EXPECT_TRUE(size == 32 || size == gui::TypeScale::kCaption ||
                    size == gui::TypeScale::kSmallest)
            << title << " " << size;
    }
    EXPECT_EQ(gui::TypeScale::StepBelow(64), 44);
    EXPECT_EQ(gui::TypeScale::StepBelow(30), 26);
    EXPECT_EQ(gui::TypeScale::StepBelow(24), 24);
}

TEST_F(TextFitTest, ShrinkWrapsBeforeGoingBelowTheLegibleSize) {
    // Too long for one line: two lines at a good size, not one tiny one.
    gui::Text& lang = Field("Bahasa Indonesia", 180, 84, 30);
    EXPECT_EQ(lang.lineTexts(), (std::vector<std::string>{"Bahasa", "Indonesia"}));
    EXPECT_GE(lang.fittedFontSize(), 0.8f * 30);
    // A word that cannot wrap: one line, never below the legible size.
    gui::Text& word = Field("Donaudampfschifffahrt", 120, 40, 32);
    EXPECT_EQ(word.lineTexts().size(), 1u);
    EXPECT_EQ(word.fittedFontSize(), gui::Text::kLegibleSize);
    // The main screen's diamond counter holds five digits on one line.
    gui::Text& diamonds = Field("99999", 108, 80, 38);
    EXPECT_EQ(diamonds.lineTexts().size(), 1u);
    EXPECT_LE(diamonds.textSize().x, 108.5f);
    EXPECT_GE(diamonds.fittedFontSize(), gui::Text::kLegibleSize);
}

// Glyphs that rise above the font's ascent (stacked accents, accented capitals) are drawn whole:
// one line keeps all the ink it has with room below it, its descenders and dots below included.
TEST_F(TextFitTest, StackedAccentsAndDescendersAreDrawnWhole) {
    auto ink = [](const std::string& text) {
        SDL_Surface* s =
            gui::TextLayout({{text, {32, {0, 0, 0, 1}, false}}}, {}, 1.0f).Render(false);
        long sum = 0;
        for (int y = 0; s && y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                sum += static_cast<const Uint8*>(s->pixels)[y * s->pitch + 4 * x + 3];
        SDL_FreeSurface(s);
        return sum;
    };
    for (const std::string text : {"Tiếng Việt", "Ñandú gày", "Ёлка Йогурт"})
        EXPECT_EQ(ink(text), ink(text + "\n")) << text;  // the empty line below gives room
}

}  // namespace
