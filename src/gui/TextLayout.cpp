/*
 * Turns styled text into placed lines and then into one RGBA surface. The constructor runs Break,
 * which picks a font for each character and wraps, then Place, which measures the resulting runs
 * and sets baselines; Render only reads what they stored. Internally everything is in pixels, with
 * the scale divided out when a size is reported. Fonts live in one cache shared by all layouts,
 * and runs keep a face index rather than a handle, so the cache can be emptied between layout and
 * rendering.
 */
#include "gui/TextLayout.h"
#include "BuildPaths.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/Log.h"
#include "engine/Teardown.h"
#include "gui/LineBreak.h"

namespace gui {

namespace {

// The values index kFontNames, and tests of the form file >= kCjk rely on the fallback faces
// coming after the two primary ones.
enum FontFile { kRegular = 0, kBold = 1, kCjk = 2, kSymbols = 3, kFontFiles = 4 };
const char* const kFontNames[kFontFiles] = {"Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf",
                                            "wqy-microhei.ttc", "DejaVuSans.ttf"};

// A null font is a valid entry: it records that opening that file at that size failed.
struct FontCache {
    std::filesystem::path dir = TESSA_FONT_DIR;
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts;  // file, pixels, bold style
    bool missingLogged[kFontFiles] = {};
};

// Kept off the exit-time destructors: the engine's teardown closes the fonts before SDL goes.
FontCache& Cache() {
    static FontCache& cache = *new FontCache;
    return cache;
}

void CloseFonts() {
    for (auto& [key, font] : Cache().fonts)
        if (font)
            TTF_CloseFont(font);
    // Handles must be closed before TTF_Quit and then forgotten. A later Font call would find the
    // library shut down and start it again.
    Cache().fonts.clear();
    TTF_Quit();
}

TTF_Font* Font(int file, int pixels, bool bold) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0)
            return nullptr;
        // Runs only after a successful start, so the teardown is registered once for each time the
        // library is brought up.
        engine::Teardown::Record(CloseFonts);
    }
    FontCache& c = Cache();
    auto key = std::make_tuple(file, pixels, bold);
    auto it = c.fonts.find(key);
    if (it != c.fonts.end())
        return it->second;
    const std::string path = (c.dir / kFontNames[file]).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    // The flag is per file, so a missing face is logged once and not for every pixel size asked
    // for.
    if (!font && !c.missingLogged[file]) {
        c.missingLogged[file] = true;
        engine::Log::Write(engine::LogLevel::Error, "font missing: " + path);
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (bold && file >= kCjk)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // Failures are stored too, which spares a disk access per character until the cache is
    // cleared.
    c.fonts[key] = font;
    return font;
}

// The chain: the primary face for the style, the CJK face, then the symbol face for what both
// lack (check marks, arrows).
int PickFont(char32_t ch, bool bold, int pixels) {
    const int primary = bold ? kBold : kRegular;
    // ASCII takes the primary face without a lookup, so no font needs opening to choose it.
    if (ch < 0x80)
        return primary;
    // Bold is passed as false because the bold primary face has its own file; the fallbacks get
    // the real flag. These are the same cache keys RunFont uses, so the font probed here is the
    // one later measured and drawn.
    TTF_Font* f = Font(primary, pixels, false);
    if (f && TTF_GlyphIsProvided32(f, ch))
        return primary;
    for (int fallback : {kCjk, kSymbols}) {
        TTF_Font* face = Font(fallback, pixels, bold);
        if (face && TTF_GlyphIsProvided32(face, ch))
            return fallback;
    }
    return primary;  // shown as the primary face's missing-glyph box
}

// Only the primary chain has a bold file; the others are emboldened.
TTF_Font* RunFont(int file, int pixels, bool bold) {
    return Font(file, pixels, bold && file >= kCjk);
}

// Decodes one UTF-8 sequence at s[i]; advances i. Invalid bytes become U+FFFD.
char32_t Decode(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a byte that can't start a sequence. For E1 BA BF the
    // length is 3, the lead contributes 1, and the two continuation bytes build 0x7A and then
    // 0x1EBF.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        // A bad or truncated sequence uses up one byte only, so decoding always advances and picks
        // up again at the next byte: C3 41 gives U+FFFD and then 'A'.
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// How far the run's glyphs reach beyond the font's ascent and descent (ế, Ế, Ñ above; some
// descenders below). SDL_ttf renders such a run onto a surface taller by as much, the baseline
// lowered by the reach above.
struct Reach {
    int above = 0, below = 0;
};

Reach ReachOf(TTF_Font* f, const std::string& text) {
    // SDL_ttf reports descent as a negative number. With ascent 20, descent -5 and a glyph
    // spanning -7 to 23, the reach is 3 above and 2 below; starting from the font's own values
    // keeps both from going negative.
    int top = TTF_FontAscent(f), bottom = TTF_FontDescent(f);
    for (size_t i = 0; i < text.size();) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, Decode(text, i), &minx, &maxx, &miny, &maxy, &advance) == 0) {
            top = std::max(top, maxy);
            bottom = std::min(bottom, miny);
        }
    }
    return {top - TTF_FontAscent(f), TTF_FontDescent(f) - bottom};
}

void Encode(char32_t cp, std::string& out) {
    // The inverse of Decode, with the byte count chosen by range: 0x1EBF is below 0x10000 and
    // becomes E1 BA BF.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A character during line breaking, with its font already chosen and its advance in pixels, so it
// can move to the next line without being measured again.
struct Glyph {
    char32_t ch;
    int font;
    int pixels;
    bool bold;
    Color color;
    float advance;
};

float Advance(const Glyph& g) {
    TTF_Font* f = RunFont(g.font, g.pixels, g.bold);
    int adv = 0;
    // A character that can't be measured takes no room instead of stopping the layout.
    if (!f || TTF_GlyphMetrics32(f, g.ch, nullptr, nullptr, nullptr, nullptr, &adv) != 0)
        return 0;
    return static_cast<float>(adv);
}

// Straight-alpha "over" of src onto dst (both RGBA32, same size window at dx, dy).
void Over(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = y + dy;
        // Rows and columns outside dst are skipped, so src may hang over any edge.
        if (ty < 0 || ty >= dst->h)
            continue;
        const Uint8* s = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
        Uint8* d = static_cast<Uint8*>(dst->pixels) + ty * dst->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w)
                continue;
            const Uint8* sp = s + 4 * x;
            Uint8* dp = d + 4 * tx;
            const float sa = sp[3] / 255.0f;
            // Skipping clear pixels also keeps oa above 0 for the division below.
            if (sa <= 0)
                continue;
            const float da = dp[3] / 255.0f;
            // Dividing by the combined alpha keeps colours unpremultiplied. Over an empty pixel
            // the source colour passes unchanged, so soft glyph edges don't darken; 200 at half
            // alpha over an opaque 100 gives 150.
            const float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) {
                dp[k] = static_cast<Uint8>((sp[k] * sa + dp[k] * da * (1 - sa)) / oa + 0.5f);
            }
            dp[3] = static_cast<Uint8>(oa * 255.0f + 0.5f);
        }
    }
}

SDL_Color ToSDL(Color c) {
    auto byte = [](float v) {
        // Adding 0.5 rounds to nearest, so 0.5 becomes 128.
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Whether a break after the first k glyphs of a line follows the end of a sentence ("reward! |30
// days left"), after a space or a wide full stop, far enough into the line (a third of its
// width) that the line does not end up stubby.
bool BreaksAfterSentence(const std::vector<Glyph>& line, size_t k, float widthBefore,
                         float maxWidth) {
    size_t end = k;
    while (end > 0 && line[end - 1].ch == ' ') --end;
    // For "reward! 30" with k after the space, end steps back to the '!' and the skipped space
    // satisfies end < k. In "3.14" nothing follows the stop but a digit, and the stop is not wide,
    // so it doesn't count.
    return end > 0 && LineBreak::EndsSentence(line[end - 1].ch) &&
           (end < k || LineBreak::IsWide(line[end - 1].ch)) && widthBefore >= maxWidth / 3;
}

}  // namespace

void TextLayout::SetFontDir(const std::filesystem::path& dir) {
    FontCache& c = Cache();
    // Cache keys don't contain the folder, so fonts from the old one would otherwise still be
    // served.
    for (auto& [key, font] : c.fonts) {
        if (font)
            TTF_CloseFont(font);
    }
    c.fonts.clear();
    c.dir = dir;
}

bool TextLayout::CanRender(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const char32_t ch = Decode(utf8, i);
        if (ch == '\n' || ch == ' ')
            continue;
        const int font = PickFont(ch, false, 24);
        TTF_Font* f = RunFont(font, 24, false);
        // PickFont returns the primary face even when no face has the character, and doesn't check
        // ASCII at all, so the glyph has to be looked up here.
        if (!f || !TTF_GlyphIsProvided32(f, ch))
            return false;
    }
    return true;
}

TextLayout::TextLayout(const std::vector<TextSpan>& spans, const TextLayoutOptions& options,
                       float pixelScale)
    : _options(options), _scale(pixelScale > 0 ? pixelScale : 1.0f) {
    // Place measures the runs that Break creates, so the order is fixed.
    Break(spans);
    Place();
}

void TextLayout::Break(const std::vector<TextSpan>& spans) {
    const float maxWidth = _options.maxWidth * _scale;
    std::u32string all;
    for (const TextSpan& span : spans)
        for (size_t i = 0; i < span.text.size();) all += Decode(span.text, i);
    // Decided over all spans together, so the same break rules hold for the whole text.
    const bool japanese = LineBreak::HasKana(all);
    std::vector<std::vector<Glyph>> lines(1);
    float lineWidth = 0;
    int lastBreak = -1;    // glyph index in the current line after which it may break
    int sentenceEnd = -1;  // the same, after the end of a sentence well into the line
    // Width and break positions refer to glyph indexes of one line. Once glyphs are carried to a
    // new line they are worked out again from the stored advances.
    auto rescan = [&](const std::vector<Glyph>& line) {
        lineWidth = 0, lastBreak = -1, sentenceEnd = -1;
        for (size_t k = 0; k < line.size(); ++k) {
            if (k > 0 && LineBreak::Between(line[k - 1].ch, line[k].ch, japanese)) {
                lastBreak = static_cast<int>(k) - 1;
                if (BreaksAfterSentence(line, k, lineWidth, maxWidth))
                    sentenceEnd = lastBreak;
            }
            lineWidth += line[k].advance;
        }
    };
    for (const TextSpan& span : spans) {
        // Rounded to whole pixels, at least 1: size 18 at scale 1.5 opens the font at 27.
        const int pixels = std::max(1, static_cast<int>(std::lround(span.style.size * _scale)));
        for (size_t i = 0; i < span.text.size();) {
            const char32_t ch = Decode(span.text, i);
            // Dropped so that a CR LF pair makes one line break.
            if (ch == '\r')
                continue;
            if (ch == '\n') {
                // Forced breaks apply even without wrapping, and a trailing newline leaves an
                // empty last line that still takes up height.
                lines.emplace_back();
                lineWidth = 0, lastBreak = -1, sentenceEnd = -1;
                continue;
            }
            Glyph g{ch,
                    PickFont(ch, span.style.bold, pixels),
                    pixels,
                    span.style.bold,
                    span.style.color,
                    0};
            g.advance = Advance(g);
            auto& line = lines.back();
            const bool breakBefore =
                !line.empty() && LineBreak::Between(line.back().ch, ch, japanese);
            // Recorded before the overflow test, so the gap directly in front of this character is
            // a candidate too.
            if (breakBefore) {
                lastBreak = static_cast<int>(line.size()) - 1;
                if (BreaksAfterSentence(line, line.size(), lineWidth, maxWidth))
                    sentenceEnd = lastBreak;
            }
            // The non-empty test leaves a character wider than the box on a line of its own.
            // Spaces never cause a wrap; they hang past the edge and are trimmed if the line
            // breaks later. With 10-pixel glyphs, a width of 40 and a break allowed after the
            // space, "ab cd" overflows at 'd': the first line becomes "ab", 'c' is carried and 'd'
            // joins it.
            if (maxWidth > 0 && !line.empty() && lineWidth + g.advance > maxWidth && ch != ' ') {
                // After the end of a sentence, else at the last place the line may break; with
                // none, before this character, or before the one in front of it when this one
                // may not start a line.
                int keep = sentenceEnd >= 0 ? sentenceEnd : lastBreak;
                if (keep < 0) {
                    keep = static_cast<int>(line.size()) - 1;
                    _brokeWord = true;
                }
                // With no break on a line of 5 glyphs, keep becomes 3 and the last glyph moves
                // down to stand before ch. Two glyphs are required so that one stays behind.
                if (lastBreak < 0 && LineBreak::NoStart(ch) && line.size() >= 2)
                    keep = static_cast<int>(line.size()) - 2;
                std::vector<Glyph> carry(line.begin() + keep + 1, line.end());
                line.resize(keep + 1);
                while (!line.empty() && line.back().ch == ' ') line.pop_back();
                // This can reallocate lines and leave the reference line dangling, so the code
                // below goes through lines.back() again.
                lines.push_back(std::move(carry));
                rescan(lines.back());
            }
            auto& cur = lines.back();
            // When wrapping, leading spaces are dropped on lines after the first, including those
            // started by a newline.
            if (cur.empty() && ch == ' ' && lines.size() > 1 && maxWidth > 0)
                continue;
            cur.push_back(g);
            lineWidth += g.advance;
        }
    }
    for (const auto& glyphs : lines) {
        Line line;
        for (const Glyph& g : glyphs) {
            // Neighbours that share font, size, colour and bold join one run, which is measured
            // and rendered in a single call. A word followed by a symbol from a fallback face
            // therefore makes two runs.
            if (line.runs.empty() || line.runs.back().font != g.font ||
                line.runs.back().pixelSize != g.pixels || !(line.runs.back().color == g.color) ||
                line.runs.back().bold != g.bold) {
                line.runs.push_back({g.font, g.pixels, g.bold, {}, g.color, 0, 0});
            }
            Encode(g.ch, line.runs.back().text);
        }
        _lines.push_back(std::move(line));
    }
    // An empty line keeps the height of the first span's size.
    _emptyPixels = spans.empty()
                       ? 1
                       : std::max(1, static_cast<int>(std::lround(spans[0].style.size * _scale)));
}

std::vector<std::string> TextLayout::lineTexts() const {
    std::vector<std::string> texts;
    for (const Line& line : _lines) {
        std::string text;
        // Spaces trimmed at wraps are gone, so joining the lines doesn't always restore the source
        // text.
        for (const Run& run : line.runs) text += run.text;
        texts.push_back(text);
    }
    return texts;
}

void TextLayout::Place() {
    const float stroke = std::ceil(_options.stroke * _scale);
    // Leaves room for the outline above the first line.
    float y = stroke;
    for (Line& line : _lines) {
        float x = 0, ascent = 0, descent = 0;
        for (Run& run : line.runs) {
            TTF_Font* f = RunFont(run.font, run.pixelSize, run.bold);
            int w = 0, h = 0;
            // Measures the run as a whole, where Break added up single advances. Without a font
            // the run keeps zero width.
            if (f)
                TTF_SizeUTF8(f, run.text.c_str(), &w, &h);
            run.x = x;
            run.width = static_cast<float>(w);
            x += run.width;
            if (f) {
                const Reach reach = ReachOf(f, run.text);
                run.rise = reach.above;
                ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f) + reach.above));
                descent = std::max(descent, static_cast<float>(reach.below - TTF_FontDescent(f)));
            }
        }
        // A blank line has no run to measure, so it borrows the regular face's height.
        if (line.runs.empty()) {
            if (TTF_Font* f = Font(kRegular, _emptyPixels, false)) {
                ascent = static_cast<float>(TTF_FontAscent(f));
                descent = static_cast<float>(-TTF_FontDescent(f));
            }
        }
        line.width = x;
        line.ascent = ascent;
        line.height = ascent + descent;
        line.y = y;
        y += line.height + _options.lineSpacing * _scale;
        _width = std::max(_width, x);
    }
    if (!_lines.empty())
        y -= _options.lineSpacing * _scale;
    // Width gains the outline on both sides; height already has the top one from the starting y.
    _width += 2 * stroke;
    _height = y + stroke;
    const bool empty =
        std::all_of(_lines.begin(), _lines.end(), [](const Line& l) { return l.runs.empty(); });
    // Zero width makes Render return null, while the height stays, so an empty field still
    // measures a line high.
    if (empty)
        _width = 0;
}

SDL_Surface* TextLayout::Render(bool grayed) const {
    const int w = static_cast<int>(std::ceil(_width)), h = static_cast<int>(std::ceil(_height));
    if (w <= 0 || h <= 0)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return nullptr;
    SDL_FillRect(out, nullptr, 0);
    const int stroke = static_cast<int>(std::ceil(_options.stroke * _scale));
    const float blockW = _width - 2 * stroke;
    // All outlines go down before any fill, so one glyph's outline can't cover its neighbour.
    // Without a stroke the first pass is skipped.
    for (int pass = stroke > 0 ? 0 : 1; pass < 2; ++pass) {
        for (const Line& line : _lines) {
            float lineX = stroke;
            // Aligned within the widest line: in a block of 200, a line of 120 is moved 40 for
            // centre or 80 for right.
            if (_options.align == 1)
                lineX += (blockW - line.width) * 0.5f;
            if (_options.align == 2)
                lineX += blockW - line.width;
            for (const Run& run : line.runs) {
                TTF_Font* f = RunFont(run.font, run.pixelSize, run.bold);
                if (!f)
                    continue;
                const float baseline = line.y + line.ascent;
                // The rendered surface starts ascent plus rise above the baseline. On a line with
                // ascent 23, a run with ascent 20 and rise 3 starts at the line's top, and one
                // with ascent 15 and no rise starts 8 lower.
                const int top =
                    static_cast<int>(std::lround(baseline - TTF_FontAscent(f) - run.rise));
                const int left = static_cast<int>(std::lround(lineX + run.x));
                if (pass == 0)
                    TTF_SetFontOutline(f, stroke);
                const Color c = pass == 0 ? _options.strokeColor : run.color;
                SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(f, run.text.c_str(), ToSDL(c.WithAlpha(1)));
                // The font is shared through the cache, so an outline left on would alter later
                // measuring and drawing.
                if (pass == 0)
                    TTF_SetFontOutline(f, 0);
                if (!glyphs)
                    continue;
                // Over reads bytes in R, G, B, A order, so the surface must be in that format.
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(glyphs);
                if (!rgba)
                    continue;
                // Text is rendered opaque and its coverage scaled afterwards: 200 at alpha 0.5
                // becomes 100.
                if (c.a < 1) {
                    for (int i = 0; i < rgba->h; ++i) {
                        Uint8* p = static_cast<Uint8*>(rgba->pixels) + i * rgba->pitch;
                        for (int x = 0; x < rgba->w; ++x)
                            p[4 * x + 3] = static_cast<Uint8>(p[4 * x + 3] * c.a);
                    }
                }
                // An outlined surface is larger by the stroke on each side, so it is shifted back
                // to centre on the fill.
                const int off = pass == 0 ? -stroke : 0;
                Over(out, rgba, left + off, top + off);
                SDL_FreeSurface(rgba);
            }
        }
    }
    if (grayed) {
        for (int y = 0; y < h; ++y) {
            Uint8* p = static_cast<Uint8*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < w; ++x, p += 4) {
                // A weighted brightness replaces the three colours and alpha is left alone, so
                // edges stay smooth; pure red becomes 76.
                const Uint8 l = static_cast<Uint8>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
                p[0] = p[1] = p[2] = l;
            }
        }
    }
    return out;
}

}  // namespace gui
