#include "puzzle/LevelPictureCache.h"

#include "engine/Teardown.h"
#include "engine/Thread.h"
#include "gui/Painter.h"
#include "puzzle/LevelPicture.h"

namespace {

std::shared_ptr<LevelPictureCache>& CurrentCache() {
    static std::shared_ptr<LevelPictureCache> cache;
    return cache;
}

}  // namespace

LevelPictureCache::LevelPictureCache(std::vector<std::string> addresses) {
    std::vector<std::string> names;
    for (const std::string& a : addresses)
        if (_prepared.insert(LevelPicture::ResourceName(a)).second)
            names.push_back(a);
#ifdef __EMSCRIPTEN__
    (void)names;  // the page has no threads: Find builds what it is asked for
#else
    if (!names.empty())
        _worker = engine::StartNamedThread("level pictures", [this, names] { Work(names); });
#endif
}

LevelPictureCache::~LevelPictureCache() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    if (_worker.joinable())
        _worker.join();
}

std::shared_ptr<LevelPictureCache> LevelPictureCache::Current() {
    return CurrentCache();
}

void LevelPictureCache::SetCurrent(std::shared_ptr<LevelPictureCache> cache) {
    if (!CurrentCache() && cache)  // the worker stops with the run, before what it reads goes
        engine::Teardown::Record([] { CurrentCache().reset(); });
    CurrentCache() = std::move(cache);
}

void LevelPictureCache::Work(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) {
        Entry entry = Build(address);
        std::lock_guard lock(_mutex);
        _done.emplace(LevelPicture::ResourceName(address), std::move(entry));
        _built.notify_all();
        if (_stop)
            return;
    }
}

const LevelPictureCache::Entry* LevelPictureCache::Find(const std::string& address) {
    const std::string name = LevelPicture::ResourceName(address);
    if (!_prepared.count(name))
        return nullptr;
    std::unique_lock lock(_mutex);
#ifdef __EMSCRIPTEN__
    if (!_done.count(name))
        _done.emplace(name, Build(address));
#endif
    _built.wait(lock, [&] { return _done.count(name) > 0; });
    return &_done.at(name);
}

std::optional<gui::VectorPicture> LevelPictureCache::Picture(const std::string& address) {
    const Entry* entry = Find(address);
    return entry ? entry->picture : Build(address).picture;
}

std::vector<std::vector<int>> LevelPictureCache::Meshes(const std::string& address) {
    const Entry* entry = Find(address);
    return entry ? entry->meshes : std::vector<std::vector<int>>{};
}

LevelPictureCache::Entry LevelPictureCache::Build(const std::string& address) {
    Entry entry;
    entry.picture = LevelPicture::ToVectorPicture(LevelPicture::Load(address, false));
    if (entry.picture)
        for (const gui::VectorShape& shape : entry.picture->shapes)
            entry.meshes.push_back(shape.kind == gui::VectorShape::Kind::Polygon
                                       ? gui::Triangulate(shape.points)
                                       : std::vector<int>{});
    return entry;
}
