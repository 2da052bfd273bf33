#pragma once
// The blur behind pop-ups: a post-process on the stage's "UI" pass. Each frame it is enabled, it
// reduces the drawn picture to (width >> downSample, height >> downSample), runs `iteration`
// blur passes of two draws each (across, then down, reaching BlurRadius texels), and enlarges
// the result back over the picture. Its material (the "Custom/SimpleBlurEffect" kernel) needs a
// renderer that can read back its target; without one the frame is left as delivered.
//
// Install() makes QCore::Utils::KiteBlurBg use this effect for the run.
#include <SDL.h>

#include <string>

#include "gui/PostEffect.h"

class SimpleBlurEffect : public gui::PostEffect {
  public:
    static inline const std::string shader = "Custom/SimpleBlurEffect";
    static void Install();

    float BlurRadius = 1.0f;
    int downSample = 2;
    int iteration = 2;

    ~SimpleBlurEffect() override;
    void Apply(SDL_Renderer* renderer, SDL_Texture* frame) override;

    // One blur pass (two draws) over an RGBA32 picture, in place; exposed for tests.
    static void BlurPass(SDL_Surface* image, float radius);
    // Size of the reduced images for a source of that size.
    SDL_Point ReducedSize(int width, int height) const;

  private:
    bool MaterialUsable(SDL_Renderer* renderer) const;
    SDL_Texture* _small = nullptr;
    SDL_Renderer* _owner = nullptr;
    SDL_Point _smallSize{0, 0};
};
