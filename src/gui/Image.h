#pragma once
// An image from the assets stretched over its box and tinted by its colour (white: as is).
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
    void SetColor(const Color& color) override { _color = color; }
    void SetFlip(bool horizontal, bool vertical);

    void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) override;

  private:
    std::string _source;
    Color _color;
    bool _flipH = false;
    bool _flipV = false;
};

}  // namespace gui
