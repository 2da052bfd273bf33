#pragma once
// Loads assets from the app's built-in resources by path ("music/get": no extension), keeps
// every loaded asset in a cache whose keys ignore letter case, and keeps one object pool per
// template path so that copies of a template are reused. A component singleton on its own
// object, which survives scene changes and parents the pools' roots and the loaded templates.
//
//   AudioClip* clip = ResMgr::I().LoadAssetSync<AudioClip>("music/get");     // null: none
//   engine::Routines::Start(ResMgr::I().LoadAssetAsync<AudioClip>(path, cb), owner);
//   engine::GameObject* go = ResMgr::I().LoadGoSync("prefab/AudioSource");  // from its pool
//   ResMgr::I().RecoveryToPool(go->GetComponent<QCore::QPoolable>());
//
// What a resource becomes: .wav/.ogg files an AudioClip, JSON object templates (PrefabReader)
// an engine::GameObject template, anything else a TextAsset. A synchronous miss is not cached;
// an asynchronous one is remembered as an empty entry. Nothing is ever evicted.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/QMonoSingleton.h"
#include "core/QPool.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "res/ResItem.h"

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class ResMgr : public QCore::QMonoSingleton<ResMgr> {
  public:
    std::map<std::string, ResItem, CaseInsensitiveLess> resItemMap;
    std::map<std::string, std::unique_ptr<QCore::QPool>, CaseInsensitiveLess> instGoPools;

    template <class T>
    T* LoadAssetSync(const std::string& path);
    // Delivers the asset (or null) to `callback`: within the first step when it is cached,
    // else when the load completes in a later frame. Overlapping loads of one uncached path
    // share the first one's result; each caller gets its callback.
    template <class T>
    engine::Routine LoadAssetAsync(std::string path, std::function<void(T*)> callback);

    // A copy of the template at `path` from that template's pool. Throws std::runtime_error
    // naming the path when there is no such template.
    engine::GameObject* LoadGoSync(const std::string& path);
    // Back into its pool; an object whose pool is unknown is destroyed; null does nothing.
    void RecoveryToPool(QCore::QPoolable* poolable);

    // Uncached loads from the built-in resources; an empty std::any when nothing is there.
    std::any RealLoadSync(const std::string& path);
    engine::Routine RealLoadAsync(std::string path, std::function<void(std::any)> callback);

  private:
    const ResItem* Find(const std::string& path) const;
    std::any MakeAsset(const std::string& path, const std::string& extension, std::string bytes);
    engine::GameObject* TemplateHolder();
    // Paths with an asynchronous load under way.
    std::set<std::string, CaseInsensitiveLess> _loading;
    engine::GameObject* _templates = nullptr;
};

template <class T>
T* ResMgr::LoadAssetSync(const std::string& path) {
    if (const ResItem* item = Find(path))
        return item->As<T>();
    std::any asset = RealLoadSync(path);
    if (!asset.has_value())
        return nullptr;
    ResItem& item = resItemMap[path];
    item.asset = std::move(asset);
    return item.As<T>();
}

template <class T>
engine::Routine ResMgr::LoadAssetAsync(std::string path, std::function<void(T*)> callback) {
    // Wait for a load of the same path already under way; if it was stopped before it stored
    // its result, load here instead.
    while (!Find(path) && _loading.count(path)) co_await engine::NextFrame{};
    if (const ResItem* item = Find(path)) {
        if (callback)
            callback(item->As<T>());
        co_return;
    }
    struct Loading {
        std::set<std::string, CaseInsensitiveLess>& set;
        std::string path;
        ~Loading() { set.erase(path); }
    } guard{_loading, path};
    _loading.insert(path);
    std::any result;
    co_await RealLoadAsync(path, [&result](std::any a) { result = std::move(a); });
    ResItem& item = resItemMap[path];
    item.asset = std::move(result);
    if (callback)
        callback(item.As<T>());
}
