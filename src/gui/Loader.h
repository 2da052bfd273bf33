#pragma once
// Shows content named by a URL inside its box:
//   "ui://pkg/item"          a component built from a package item
//   a registered prefix      a vector picture from a registered source (level pictures)
//   anything else            an image from the assets (resource name)
// Content is fitted by `fill` and centred. Vector sources are registered by prefix; the source
// returns nothing when it cannot read the URL (the loader then stays empty). A vector picture is
// rasterised once into a sprite, again only when its on-screen size or turn or its grey state
// changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/Node.h"
#include "gui/Sprite.h"
#include "gui/VectorPicture.h"

namespace gui {

enum class LoaderFill : int { None, Scale, ScaleFree, ScaleMatchHeight, ScaleMatchWidth };

class Loader : public Node {
  public:
    using VectorSource = std::function<std::optional<VectorPicture>(const std::string& url)>;
    static void RegisterVectorSource(const std::string& prefix, VectorSource source);
    static void UnregisterVectorSource(const std::string& prefix);

    Loader();
    ~Loader() override;

    const std::string& url() const { return _url; }
    void SetURL(const std::string& url);
    LoaderFill fill() const { return _fill; }
    void SetFill(LoaderFill fill);
    Color color() const override { return _color; }
    void SetColor(const Color& color) override {
        _color = color;
        MarkDirty();
    }

    // The component shown for a "ui://" URL (null otherwise).
    Node* content() const { return _component; }
    const VectorPicture* picture() const { return _picture ? &*_picture : nullptr; }

    void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) override;

  protected:
    void OnSizeChanged() override;

  private:
    glm::vec2 ContentSize() const;
    // Content-to-local transform for content of the given size.
    Affine Fit(glm::vec2 contentSize) const;
    void Layout();
    void BuildPictureOutlines();
    void DrawPicture(Painter& painter, const Affine& toScreen, float alpha, bool grayed);
    void RasterisePicture(const Affine& linear, bool grayed);

    std::string _url;
    LoaderFill _fill = LoaderFill::Scale;
    Color _color;
    Node* _component = nullptr;  // a child, built from a ui:// address
    std::optional<VectorPicture> _picture;
    std::vector<std::vector<glm::vec2>> _outlines;  // picture shapes as polygons
    struct Raster {
        Affine linear;  // the screen transform, without its move, it was made for
        bool grayed = false;
        Sprite sprite;
    } _raster;
    std::string _image;
};

}  // namespace gui
