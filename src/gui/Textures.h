#pragma once
// Images from the assets, loaded once per renderer with SDL2_image and kept (with a grayscale
// twin made on demand for grayed nodes). Names are resource names ("kite/img/star") or file
// names inside the asset root.

#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace gui {

struct TextureInfo {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class Textures {
  public:
    // Null texture when the image is missing or unreadable (logged once per name).
    static TextureInfo Get(SDL_Renderer* renderer, const std::string& name, bool grayed = false);
    // Image size without a renderer (zero when missing).
    static TextureInfo Probe(const std::string& name);
    static void Clear();
};

}  // namespace gui
