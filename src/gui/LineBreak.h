#pragma once
// Where a line of text may break. Between words at spaces; in Chinese and Japanese between
// characters, except that closing punctuation, small kana and the long-vowel mark never start a
// line and opening brackets never end one; and Japanese keeps a run of hiragana with what comes
// before it ("クリア|してください！" but never "くださ|い"), as it keeps a katakana word whole and,
// in a text with kana, a run of kanji ("解放").
// A line with no such place breaks before the character that overflows, taking along the one
// before it when that character may not start a line.
#include <string_view>

namespace gui::LineBreak {

// Characters of scripts written without spaces (Chinese, Japanese), which break between
// characters; Korean words are kept whole like Latin ones.
bool IsWide(char32_t ch);
// Characters that may not begin a line (closing punctuation, small kana, "ー").
bool NoStart(char32_t ch);
// Characters that may not end a line (opening brackets and quotes).
bool NoEnd(char32_t ch);
// Whether the line may break between `before` and `after` (spaces themselves are handled by the
// layout: a break after a space is always allowed). `japanese`: the text has kana, so kanji
// compounds stay whole (Chinese, without kana, breaks between any two characters).
bool Between(char32_t before, char32_t after, bool japanese = false);
// Whether the text has hiragana or katakana.
bool HasKana(std::u32string_view text);
// Characters that end a sentence; a wrapped text breaks after them first.
bool EndsSentence(char32_t ch);

}  // namespace gui::LineBreak
