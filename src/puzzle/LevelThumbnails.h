#pragma once
// The level pictures the loaders show as thumbnails, with their polygon meshes built ahead on a
// worker thread: triangulating every thumbnail of the level list when it is laid out would stall
// that frame (for a big picture, for ever).
//
//   auto thumbs = std::make_shared<LevelThumbnails>(addresses);  // starts building, in order
//   thumbs->Get("/level/1001");   // the built picture; nothing when it cannot be read
//
// Get waits for a prepared picture the worker has not reached yet (it builds in the order given,
// so the first tab's pictures are ready first) and builds any other one on the spot.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gui/VectorPicture.h"

class LevelThumbnails {
  public:
    explicit LevelThumbnails(std::vector<std::string> addresses);
    // Stops the worker after the picture it is building.
    ~LevelThumbnails();
    LevelThumbnails(const LevelThumbnails&) = delete;
    LevelThumbnails& operator=(const LevelThumbnails&) = delete;

    std::optional<gui::VectorPicture> Get(const std::string& address);
    // A level's picture read and meshed (polygons carry their triangles).
    static std::optional<gui::VectorPicture> Build(const std::string& address);

  private:
    void Work(const std::vector<std::string>& names);

    std::set<std::string> _prepared;  // resource names
    std::mutex _mutex;
    std::condition_variable _built;
    std::map<std::string, std::optional<gui::VectorPicture>> _done;
    bool _stop = false;
    std::thread _worker;
};
