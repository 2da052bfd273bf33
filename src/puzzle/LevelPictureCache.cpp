/*
 * Builds level pictures and their meshes ahead of use and hands them to loaders and pieces. The
 * constructor fixes the set of prepared names and starts the worker, which puts finished entries
 * into _done under _mutex and signals _built. Picture and Meshes both go through Find, which waits
 * on that signal for a prepared name. One shared cache is the current one, set by
 * RegisterLoaderSource or SetCurrent.
 */
#include "puzzle/LevelPictureCache.h"

#include "engine/Log.h"
#include "engine/Teardown.h"
#include "engine/Thread.h"
#include "gui/Loader.h"
#include "gui/Painter.h"
#include "puzzle/LevelPicture.h"
#include "tables/DataCache.h"
#include "tables/TableLevel.h"

namespace {

std::shared_ptr<LevelPictureCache>& CurrentCache() {
    static std::shared_ptr<LevelPictureCache> cache;
    return cache;
}

}  // namespace

LevelPictureCache::LevelPictureCache(std::vector<std::string> addresses) {
    std::vector<std::string> names;
    // Different spellings of one address share a resource name, so "p/12" and "/p/12" are queued
    // once.
    for (const std::string& a : addresses)
        if (_prepared.insert(LevelPicture::ResourceName(a)).second)
            names.push_back(a);
#ifdef __EMSCRIPTEN__
    (void)names;  // the page has no threads: Find builds what it is asked for
#else
    if (!names.empty())
        _worker = engine::StartOwnedThread(
            "level pictures", [this, names](engine::stop_token stop) { Work(names, stop); });
    else
        _workEnded = true;
#endif
}

LevelPictureCache::~LevelPictureCache() {
    // The worker uses this object's members, so it has to be joined before they are destroyed.
    _worker.request_stop();
    if (_worker.joinable())
        _worker.join();
}

void LevelPictureCache::RegisterLoaderSource() {
    std::vector<std::string> addresses;
    for (const Table::TableLevel* level : Table::DataCache::GetTable<Table::TableLevel>())
        addresses.push_back(level->Address);
    auto cache = std::make_shared<LevelPictureCache>(std::move(addresses));
    SetCurrent(cache);
    // Thumbnails are named "data" + the level's address, which may or may not start with "/".
    gui::Loader::RegisterVectorSource(
        "data", [cache](const std::string& url) { return cache->Picture(url.substr(4)); });
}

std::shared_ptr<LevelPictureCache> LevelPictureCache::Current() {
    return CurrentCache();
}

void LevelPictureCache::SetCurrent(std::shared_ptr<LevelPictureCache> cache) {
    // The teardown step is recorded only when the slot goes from empty to filled; replacing one
    // cache with another adds no second step.
    if (!CurrentCache() && cache)  // the worker stops with the run, before what it reads goes
        engine::Teardown::Record([] { CurrentCache().reset(); });
    CurrentCache() = std::move(cache);
}

void LevelPictureCache::Work(const std::vector<std::string>& addresses, engine::stop_token stop) {
    try {
        for (const std::string& address : addresses) {
            if (stop.stop_requested())
                break;
            // Building happens before the lock is taken, so callers can fetch finished entries
            // meanwhile.
            Entry entry = Build(address);
            std::lock_guard lock(_mutex);
            _done.emplace(LevelPicture::ResourceName(address), std::move(entry));
            _built.notify_all();
        }
    } catch (const std::exception& e) {
        engine::Log::Write(engine::LogLevel::Error,
                           std::string("level pictures: the worker stopped: ") + e.what());
    }
    // Reached after the last picture, a stop request or a caught exception alike. Without it, a
    // caller waiting for a picture that was never built would wait for ever.
    std::lock_guard lock(_mutex);
    _workEnded = true;
    _built.notify_all();
}

const LevelPictureCache::Entry* LevelPictureCache::Find(const std::string& address) {
    const std::string name = LevelPicture::ResourceName(address);
    // _prepared is filled before the worker starts and not changed afterwards, so it is read
    // without the lock.
    if (!_prepared.count(name))
        return nullptr;
    std::unique_lock lock(_mutex);
#ifdef __EMSCRIPTEN__
    if (!_done.count(name))
        _done.emplace(name, Build(address));
#endif
    _built.wait(lock, [&] { return _done.count(name) > 0 || _workEnded; });
    const auto it = _done.find(name);
    // The pointer outlives the lock: inserting into a std::map does not move its other elements,
    // and stored entries are not modified.
    return it != _done.end() ? &it->second : nullptr;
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
