/*
 * Builds thumbnail pictures with their triangles ahead of use on one worker thread. Get waits
 * until the worker has stored a prepared name in _done, and calls Build itself for other
 * addresses. _mutex guards _done and _stop, while _prepared is fixed before the thread starts.
 */
#include "puzzle/LevelThumbnails.h"

#include "engine/Thread.h"
#include "gui/Painter.h"
#include "puzzle/LevelPicture.h"

LevelThumbnails::LevelThumbnails(std::vector<std::string> addresses) {
    std::vector<std::string> names;
    for (const std::string& a : addresses)
        if (_prepared.insert(LevelPicture::ResourceName(a)).second)
            names.push_back(a);
    if (!names.empty())
        _worker = engine::StartNamedThread("thumbnails", [this, names] { Work(names); });
}

LevelThumbnails::~LevelThumbnails() {
    {
        // The worker reads _stop under the same mutex, so the flag is set under it, and the lock
        // is released before the join because the worker needs it to finish.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    if (_worker.joinable())
        _worker.join();
}

void LevelThumbnails::Work(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) {
        std::optional<gui::VectorPicture> picture = Build(address);
        std::lock_guard lock(_mutex);
        _done.emplace(LevelPicture::ResourceName(address), std::move(picture));
        _built.notify_all();
        // Tested after storing, so the picture in progress is still delivered.
        if (_stop)
            return;
    }
}

std::optional<gui::VectorPicture> LevelThumbnails::Get(const std::string& address) {
    const std::string name = LevelPicture::ResourceName(address);
    if (!_prepared.count(name))
        return Build(address);
    std::unique_lock lock(_mutex);
    _built.wait(lock, [&] { return _done.count(name) > 0; });
    // Returns a copy made while the lock is held.
    return _done.at(name);
}

std::optional<gui::VectorPicture> LevelThumbnails::Build(const std::string& address) {
    std::optional<gui::VectorPicture> picture =
        LevelPicture::ToVectorPicture(LevelPicture::Load(address, false));
    if (picture)
        for (gui::VectorShape& shape : picture->shapes)
            if (shape.kind == gui::VectorShape::Kind::Polygon)
                shape.triangles = gui::Triangulate(shape.points);
    return picture;
}
