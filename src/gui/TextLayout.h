#pragma once
// Text shaping below Text and RichText: styled spans are broken into lines (where LineBreak
// allows, or anywhere a word is wider than the line), each line into
// runs of one font of the chain (Comfortaa, its bold face, WenQuanYi Micro Hei for Chinese,
// Japanese and Korean, DejaVu Sans for symbols neither has), then rasterised into one RGBA surface.
// Fonts are opened per pixel size and kept. The font folder is TESSA_FONT_DIR unless SetFontDir
// says otherwise.

#include <filesystem>
#include <string>
#include <vector>

#include "gui/Color.h"

struct SDL_Surface;

namespace gui {

struct SpanStyle {
    float size = 24;
    Color color{0, 0, 0, 1};
    bool bold = false;
};

struct TextSpan {
    std::string text;  // UTF-8
    SpanStyle style;
};

struct TextLayoutOptions {
    float maxWidth = 0;  // design units; 0: no wrapping
    float lineSpacing = 3;
    int align = 0;  // 0 left, 1 centre, 2 right
    float stroke = 0;
    Color strokeColor{0, 0, 0, 1};
};

class TextLayout {
  public:
    static void SetFontDir(const std::filesystem::path& dir);
    // Whether the font chain can show every character of the text.
    static bool CanRender(const std::string& utf8);

    // Lays out at `pixelScale` pixels per design unit.
    TextLayout(const std::vector<TextSpan>& spans, const TextLayoutOptions& options,
               float pixelScale);
    // Laid-out size in design units (stroke included).
    float width() const { return _width / _scale; }
    float height() const { return _height / _scale; }
    // The text of each line.
    std::vector<std::string> lineTexts() const;
    // Whether a line had to break where no break is allowed (inside a word).
    bool brokeWord() const { return _brokeWord; }
    // RGBA32 surface of the text (caller frees); null for empty text.
    SDL_Surface* Render(bool grayed) const;

  private:
    struct Run {
        int font;  // index into the chain
        int pixelSize;
        bool bold;
        std::string text;
        Color color;
        float x;  // pixels within the line
        float width;
        int rise = 0;  // pixels its glyphs reach above the font's ascent (stacked accents)
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
        float ascent = 0;
        float height = 0;
        float y = 0;
    };
    void Break(const std::vector<TextSpan>& spans);
    void Place();

    TextLayoutOptions _options;
    float _scale;
    std::vector<Line> _lines;
    float _width = 0;
    float _height = 0;
    int _emptyPixels = 1;
    bool _brokeWord = false;
};

}  // namespace gui
