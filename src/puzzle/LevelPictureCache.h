#pragma once
// The level table's pictures read and meshed ahead on a worker thread: the level list shows every
// thumbnail at once and a level's pieces need their polygons triangulated, work that would stall
// the frame it fell in (for a big picture, for ever).
//
//   auto cache = std::make_shared<LevelPictureCache>(addresses);  // starts building, in order
//   LevelPictureCache::SetCurrent(cache);       // the one the game's pieces take meshes from
//   cache->Picture("/level/1001");   // the thumbnail picture; nothing when it cannot be read
//   cache->Meshes("/level/1001");    // per shape, the polygon's triangles (empty for ellipses)
//
// Both wait for a prepared picture the worker has not reached yet (it builds in the order given,
// so the first tab's pictures are ready first), unless the worker has ended without it (stopped,
// or a build failed). Picture builds any other one on the spot; Meshes gives nothing for it, and
// the pieces triangulate themselves when first drawn.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Jthread.h"
#include "gui/VectorPicture.h"

class LevelPictureCache {
  public:
    explicit LevelPictureCache(std::vector<std::string> addresses);
    // Stops the worker after the picture it is building.
    ~LevelPictureCache();
    LevelPictureCache(const LevelPictureCache&) = delete;
    LevelPictureCache& operator=(const LevelPictureCache&) = delete;

    std::optional<gui::VectorPicture> Picture(const std::string& address);
    std::vector<std::vector<int>> Meshes(const std::string& address);

    // Lets loaders show level pictures by "data" + address URLs ("data/p/12", "data//p/12")
    // through a new cache of the level table's pictures, which becomes the current one (the
    // cache the game's pieces take their meshes from).
    static void RegisterLoaderSource();
    // The cache of the level table, once the loader source is registered (null before).
    static std::shared_ptr<LevelPictureCache> Current();
    static void SetCurrent(std::shared_ptr<LevelPictureCache> cache);

  private:
    struct Entry {
        std::optional<gui::VectorPicture> picture;
        std::vector<std::vector<int>> meshes;
    };
    static Entry Build(const std::string& address);
    void Work(const std::vector<std::string>& addresses, engine::stop_token stop);
    // The prepared entry, waited for; null for an address not prepared or not built.
    const Entry* Find(const std::string& address);

    std::set<std::string> _prepared;  // resource names
    std::mutex _mutex;
    std::condition_variable _built;
    std::map<std::string, Entry> _done;  // entries never change once built
    bool _workEnded = false;             // the worker builds nothing more
    engine::jthread _worker;             // last: stopped and joined first
};
