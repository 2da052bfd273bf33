#pragma once
// An image from the assets stretched over its box and tinted by its colour (white: as is).
//
// Material: images draw with the standard image shader (kStandardShader) unless told otherwise,
// and carry named material properties. With the texture "_MainTex2" and a non-empty rectangle
// "_ShinyRect_x", "_ShinyRect_y" (window pixels, y up from the bottom), "_ShinyRect_w",
// "_ShinyRect_h" set, the standard shader sweeps a light band made of that texture over the
// part of the image inside the rectangle.
#include <map>
#include <string>

#include "gui/Node.h"

namespace gui {

class Image : public Node {
  public:
    const std::string& source() const { return _source; }
    // A resource name of an image ("kite/img/star"); the box takes the image's size when it has
    // none yet.
    void SetSource(const std::string& name);
    Color color() const override { return _color; }
    void SetColor(const Color& color) override {
        _color = color;
        MarkDirty();
    }
    void SetFlip(bool horizontal, bool vertical);

    static inline const std::string kStandardShader = "gui/Image";
    const std::string& shader() const { return _shader; }
    void SetShader(const std::string& shader) {
        _shader = shader;
        MarkDirty();
    }
    void SetMaterialTexture(const std::string& name, const std::string& texture);
    void SetMaterialFloat(const std::string& name, float value);
    std::string materialTexture(const std::string& name) const;
    float materialFloat(const std::string& name) const;  // 0 when unset

    void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) override;
    // A shine sweeping over the image keeps it dirty.
    void Advance(float dt) override;

  private:
    void DrawShine(Painter& painter, const glm::vec2 quad[4], float alpha);

    std::string _source;
    std::string _shader = kStandardShader;
    std::map<std::string, std::string> _textures;
    std::map<std::string, float> _floats;
    Color _color;
    bool _flipH = false;
    bool _flipV = false;
};

}  // namespace gui
