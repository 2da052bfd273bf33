/*
 * Loads images by name, turns them into SDL textures and keeps them in a cache keyed by renderer
 * and name. Get consults the cache, then the set of failed names, and only then the file; the gray
 * version comes from a second load the first time it is asked for. Probe reads the file each time
 * and makes no texture. Clear destroys the textures, so a TextureInfo handed out earlier must not
 * be drawn after it.
 */
#include "gui/Textures.h"

#include <SDL_image.h>

#include <map>
#include <set>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Teardown.h"

namespace gui {

namespace {

struct Entry {
    TextureInfo color;
    TextureInfo gray;
};

struct Store {
    std::map<std::pair<SDL_Renderer*, std::string>, Entry> textures;
    std::set<std::string> missing;
};

// Kept off the exit-time destructors: the engine's teardown frees the textures before SDL goes.
Store& S() {
    static Store& store = *new Store;
    return store;
}

SDL_Surface* LoadSurface(const std::string& name) {
    std::filesystem::path file;
    try {
        file = engine::Resources::Resolve(name);
    } catch (const engine::ResourceNameError&) {
        file.clear();
    }
    SDL_Surface* surface = file.empty() ? nullptr : IMG_Load(file.string().c_str());
    // insert tells whether the name is new, so repeated failures log once until Clear empties the
    // set.
    if (!surface && S().missing.insert(name).second) {
        engine::Log::Write(engine::LogLevel::Error, "image missing or unreadable: " + name);
    }
    return surface;
}

SDL_Surface* GraySurface(SDL_Surface* src) {
    // RGBA32 fixes the byte order as R, G, B, A, which the indexing of p below depends on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s)
        return nullptr;
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, which may be larger than w * 4.
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4) {
            // Pure red (255, 0, 0) gives 76.245, stored as 76; alpha in p[3] is kept.
            const Uint8 l = static_cast<Uint8>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
            p[0] = p[1] = p[2] = l;
        }
    }
    return s;
}

TextureInfo MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    TextureInfo info;
    if (!surface)
        return info;
    info.texture = SDL_CreateTextureFromSurface(renderer, surface);
    info.width = surface->w;
    info.height = surface->h;
    if (info.texture)
        SDL_SetTextureScaleMode(info.texture, SDL_ScaleModeLinear);
    return info;
}

}  // namespace

TextureInfo Textures::Get(SDL_Renderer* renderer, const std::string& name, bool grayed) {
    auto key = std::make_pair(renderer, name);
    auto it = S().textures.find(key);
    if (it == S().textures.end()) {
        // The set holds names alone, so a failure under one renderer also stops the attempt for
        // another.
        if (S().missing.count(name))
            return {};
        SDL_Surface* surface = LoadSurface(name);
        if (!surface)
            return {};
        Entry e;
        e.color = MakeTexture(renderer, surface);
        SDL_FreeSurface(surface);
        // True for the first texture and again for the first one after a Clear.
        if (S().textures.empty())
            engine::Teardown::Record(Clear);
        it = S().textures.emplace(key, e).first;
    }
    if (!grayed)
        return it->second.color;
    // A gray texture that could not be made stays null, so the next grayed call tries again.
    if (!it->second.gray.texture) {
        SDL_Surface* surface = LoadSurface(name);
        if (surface) {
            SDL_Surface* gray = GraySurface(surface);
            it->second.gray = MakeTexture(renderer, gray);
            SDL_FreeSurface(gray);
            SDL_FreeSurface(surface);
        }
    }
    return it->second.gray;
}

TextureInfo Textures::Probe(const std::string& name) {
    SDL_Surface* surface = LoadSurface(name);
    if (!surface)
        return {};
    TextureInfo info{nullptr, surface->w, surface->h};
    SDL_FreeSurface(surface);
    return info;
}

void Textures::Clear() {
    for (auto& [key, e] : S().textures) {
        if (e.color.texture)
            SDL_DestroyTexture(e.color.texture);
        if (e.gray.texture)
            SDL_DestroyTexture(e.gray.texture);
    }
    S().textures.clear();
    S().missing.clear();
}

}  // namespace gui
