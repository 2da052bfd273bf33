/*
 * Decides from two neighbouring characters whether a line may break between them. The character
 * tests classify by Unicode range or by short tables, and Between applies them in order, with the
 * prohibitions first. Nothing here keeps state, so the functions can be called in any order;
 * whether a text counts as Japanese is passed to Between by its caller.
 */
#include "gui/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace gui::LineBreak {
namespace {

bool IsHiragana(char32_t ch) {
    return ch >= 0x3041 && ch <= 0x309F;
}

bool IsKatakana(char32_t ch) {
    return (ch >= 0x30A0 && ch <= 0x30FF) || (ch >= 0x31F0 && ch <= 0x31FF);
}

bool IsIdeograph(char32_t ch) {
    // The repeat mark U+3005 lies outside the ideograph ranges but stands for a kanji, so it is
    // counted as one.
    return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || ch == U'\u3005';
}

}  // namespace

bool IsWide(char32_t ch) {
    // Korean writes spaces between words: Hangul breaks like a word of letters.
    const bool hangul = (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x3130 && ch <= 0x318F) ||
                        (ch >= 0xAC00 && ch <= 0xD7AF);
    // Besides ideographs and kana this takes in whatever else lies from U+2E80 up, such as
    // full-width forms and CJK punctuation.
    return ch >= 0x2E80 && !hangul;
}

bool NoStart(char32_t ch) {
    static constexpr char32_t kClosing[] = {
        U'!',      U'%',      U')',      U',',      U'.',      U':',      U';',      U'?',
        U']',      U'}',      U'\u2019', U'\u201D', U'\u3001', U'\u3002', U'\u3009', U'\u300B',
        U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017', U'\u3019', U'\u301F', U'\u30FB',
        U'\u30FC', U'\u309D', U'\u309E', U'\u30FD', U'\u30FE', U'\u3005', U'\uFF01', U'\uFF05',
        U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D',
        U'\uFF5E', U'\u301C', U'\u2026', U'\u2025'};
    static constexpr char32_t kSmallKana[] = {
        U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ',
        U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ'};
    return std::find(std::begin(kClosing), std::end(kClosing), ch) != std::end(kClosing) ||
           std::find(std::begin(kSmallKana), std::end(kSmallKana), ch) != std::end(kSmallKana) ||
           (ch >= 0x31F0 && ch <= 0x31FF);  // small katakana extensions
}

bool NoEnd(char32_t ch) {
    static constexpr char32_t kOpening[] = {U'(',      U'[',      U'{',      U'\u2018', U'\u201C',
                                            U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010',
                                            U'\u3014', U'\u3016', U'\u3018', U'\u301D', U'\uFF08',
                                            U'\uFF3B', U'\uFF5B'};
    return std::find(std::begin(kOpening), std::end(kOpening), ch) != std::end(kOpening);
}

// Katakana alone is enough, and an empty text gives false.
bool HasKana(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char32_t ch) { return IsHiragana(ch) || IsKatakana(ch); });
}

bool EndsSentence(char32_t ch) {
    static constexpr char32_t kEnds[] = {U'!', U'?', U'.', U'\u3002', U'\uFF01', U'\uFF1F'};
    return std::find(std::begin(kEnds), std::end(kEnds), ch) != std::end(kEnds);
}

bool Between(char32_t before, char32_t after, bool japanese) {
    // These come before the space rule, so a closing mark after a space still cannot start a line.
    // In "a b" the break falls after the space, not before it.
    if (after == U' ' || NoStart(after) || NoEnd(before))
        return false;
    if (before == U' ')
        return true;
    // One wide side is enough to go on: a Latin letter next to a kanji may be parted from it, two
    // Latin letters may not.
    if (!IsWide(before) && !IsWide(after))
        return false;  // inside a word
    // Japanese phrases: hiragana holds on to what precedes it; a katakana word stays whole.
    if (IsHiragana(after) && (IsHiragana(before) || IsKatakana(before) || IsIdeograph(before)))
        return false;
    if (IsKatakana(before) && IsKatakana(after))
        return false;
    // Without the flag two kanji fall through to the final true, as Chinese needs.
    if (japanese && IsIdeograph(before) && IsIdeograph(after))
        return false;
    // What is left may break, for example hiragana followed by a kanji, where a new phrase tends
    // to begin.
    return true;
}

}  // namespace gui::LineBreak
