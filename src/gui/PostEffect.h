#pragma once
// A full-screen pass run after a render layer has been drawn: it gets the layer's picture as a
// render-target texture and may replace its content (the blur behind pop-ups). An effect that
// cannot work (no target textures) leaves the picture as it is.

struct SDL_Renderer;
struct SDL_Texture;

namespace gui {

class PostEffect {
  public:
    virtual ~PostEffect() = default;
    bool enabled = false;
    virtual void Apply(SDL_Renderer* renderer, SDL_Texture* frame) = 0;
};

}  // namespace gui
