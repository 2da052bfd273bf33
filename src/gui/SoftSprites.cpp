/*
 * Hands out soft sprites from a table of weak pointers keyed by the bytes of the inputs. Get
 * returns a sprite that is still held somewhere, or rasterises one, sweeps out dead entries and
 * lists the new one; the first listing also records the table's emptying for tear-down.
 */
#include "gui/SoftSprites.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/Teardown.h"

namespace gui {

namespace {

struct Table {
    std::unordered_map<std::string, std::weak_ptr<const Sprite>> sprites;
    bool recorded = false;  // its emptying is recorded with the run's tear-down
};

Table& T() {
    static Table table;
    return table;
}

// Resets the recorded flag too, so a later Get records the emptying again.
void Clear() {
    T() = {};
}

// The inputs' bits: equal bits make equal pixels.
std::string Key(const std::vector<glm::vec2>& outline, Color color, float fringe) {
    // The points follow two fields of fixed size, so outlines with different point counts give
    // keys of different lengths.
    std::string key(sizeof color + sizeof fringe + outline.size() * sizeof(glm::vec2), '\0');
    char* out = key.data();
    std::memcpy(out, &color, sizeof color);
    std::memcpy(out + sizeof color, &fringe, sizeof fringe);
    if (!outline.empty())
        std::memcpy(out + sizeof color + sizeof fringe, outline.data(),
                    outline.size() * sizeof(glm::vec2));
    return key;
}

}  // namespace

std::shared_ptr<const Sprite> SoftSprites::Get(const std::vector<glm::vec2>& outline, Color color,
                                               float fringe) {
    Table& t = T();
    std::string key = Key(outline, color, fringe);
    if (auto it = t.sprites.find(key); it != t.sprites.end()) {
        if (std::shared_ptr<const Sprite> held = it->second.lock())
            return held;
    }
    auto sprite = std::make_shared<const Sprite>(Sprite::SoftShape(outline, color, fringe));
    // Only held sprites stay listed.
    std::erase_if(t.sprites, [](const auto& entry) { return entry.second.expired(); });
    t.sprites[std::move(key)] = sprite;
    if (!t.recorded) {
        engine::Teardown::Record(Clear);
        t.recorded = true;
    }
    return sprite;
}

}  // namespace gui
