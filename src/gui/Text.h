#pragma once
// A text field: UTF-8 text in one size and colour, aligned in its box, wrapped at the box's
// width unless single-line, with an optional outline stroke and drop shadow. It renders with the
// font chain (Comfortaa, then WenQuanYi Micro Hei and DejaVu Sans for characters it lacks),
// rasterised at the size it has on screen, so it stays crisp at any window size; the raster is kept
// until the text, its style or its on-screen size changes. With autoSize Both the box takes the
// text's size; Height keeps the width and takes the height; Shrink steps the font size down the
// type scale until it fits, never below the smallest size: a single line takes one step, then wraps
// onto more lines.

#include <string>
#include <vector>

#include "gui/Node.h"
#include "gui/TextLayout.h"
#include "gui/TypeScale.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gui {

enum class AlignH : int { Left, Center, Right };
enum class AlignV : int { Top, Middle, Bottom };
enum class AutoSize : int { None, Both, Height, Shrink };

class Text : public Node {
  public:
    // The smallest font size Shrink goes to, in design units.
    static constexpr float kLegibleSize = TypeScale::kSmallest;

    Text();
    ~Text() override;

    std::string text() const override { return _text; }
    void SetText(const std::string& text) override;
    Color color() const override { return _style.color; }
    void SetColor(const Color& color) override;

    float fontSize() const { return _style.size; }
    void SetFontSize(float size);
    bool bold() const { return _style.bold; }
    void SetBold(bool bold);
    AlignH align() const { return _align; }
    void SetAlign(AlignH align);
    AlignV verticalAlign() const { return _valign; }
    void SetVerticalAlign(AlignV align);
    AutoSize autoSize() const { return _autoSize; }
    void SetAutoSize(AutoSize autoSize);
    bool singleLine() const { return _singleLine; }
    void SetSingleLine(bool singleLine);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    void SetStroke(float size, Color color);
    void SetShadow(glm::vec2 offset, Color color);

    // Size of the laid-out text in design units.
    glm::vec2 textSize();
    // The font size it is drawn at (below fontSize() when Shrink made it smaller) and its lines.
    float fittedFontSize();
    std::vector<std::string> lineTexts();

    void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) override;

  protected:
    // The styled pieces to lay out (RichText parses its markup here).
    virtual std::vector<TextSpan> Spans() const;
    void Invalidate();
    void OnSizeChanged() override;

  private:
    void Relayout();
    void ShrinkToFit();
    // Shrinks from the full size until the text fits or reaches `floor`; whether it fits (and,
    // in `brokeWord`, whether a word had to break at that size).
    bool ShrinkDownTo(float floor, bool* brokeWord = nullptr);
    // Whether the text fits its box at _fittedSize; `brokeWord`: whether a word had to break.
    bool FitsAtFittedSize(bool* brokeWord = nullptr) const;
    void Rasterise(float pixelScale, bool grayed);
    TextLayoutOptions Options() const;
    std::vector<TextSpan> FittedSpans() const;

    std::string _text;
    SpanStyle _style;
    AlignH _align = AlignH::Left;
    AlignV _valign = AlignV::Top;
    AutoSize _autoSize = AutoSize::None;
    bool _singleLine = false;
    float _lineSpacing = 3;
    float _strokeSize = 0;
    Color _strokeColor{0, 0, 0, 1};
    glm::vec2 _shadowOffset{0, 0};
    Color _shadowColor{0, 0, 0, 0};
    bool _layoutValid = false;
    bool _resizing = false;
    float _fittedSize = 0;    // font size after Shrink
    bool _wrapToFit = false;  // Shrink let a single line wrap
    glm::vec2 _textSize{0, 0};
    SDL_Texture* _texture = nullptr;
    SDL_Renderer* _textureOwner = nullptr;
    float _rasterScale = 0;
    bool _rasterGray = false;
    glm::vec2 _rasterSize{0, 0};  // texture size in design units
    glm::vec2 _rasterOrigin{0, 0};
};

}  // namespace gui
