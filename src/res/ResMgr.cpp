/*
 * Turns a resource path into an asset and hands out pooled copies of object templates. The
 * synchronous and the asynchronous load both resolve the file's extension, fetch the bytes and
 * pass them to MakeAsset, which picks the asset type. Neither touches the cache; the LoadAsset
 * templates in the header do that. LoadGoSync builds on the cached template and keeps one pool per
 * path, to which RecoveryToPool returns the copies.
 */
#include "res/ResMgr.h"

#include <cctype>
#include <memory>
#include <stdexcept>

#include "core/QLog.h"
#include "engine/Resources.h"
#include "res/AudioClip.h"
#include "res/PrefabReader.h"
#include "res/TextAsset.h"

namespace {

char Lower(char c) {
    // tolower is undefined for negative values other than EOF, which non-ASCII bytes become where
    // char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The resolved file's extension, lower case ("" when there is no such resource).
std::string ExtensionOf(const std::string& path) {
    try {
        const auto file = engine::Resources::Resolve(path);
        std::string ext = file.extension().string();
        for (char& c : ext) c = Lower(c);
        // A file without an extension gives ".", so that callers can tell it from a missing
        // resource, which gives "".
        return file.empty() ? std::string() : ext.empty() ? std::string(".") : ext;
    } catch (const engine::ResourceNameError& e) {
        QCore::QLog::LogError("resource {0} refused: {1}", path, e.what());
        return {};
    }
}

}  // namespace

// Orders by lower-cased characters, then by length: "Music/Get" and "music/get" are the same key,
// and "ab" sorts before "abc" because 2 < 3.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

const ResItem* ResMgr::Find(const std::string& path) const {
    auto it = resItemMap.find(path);
    return it == resItemMap.end() ? nullptr : &it->second;
}

engine::GameObject* ResMgr::TemplateHolder() {
    // Templates stay active themselves (so their copies are) but sit under an inactive holder,
    // so they never update or show.
    if (!engine::GameObject::IsAlive(_templates)) {
        _templates = engine::GameObject::Create("Templates");
        _templates->SetParent(gameObject());
        _templates->SetActive(false);
    }
    return _templates;
}

std::any ResMgr::MakeAsset(const std::string& path, const std::string& extension,
                           std::string bytes) {
    if (extension == ".wav" || extension == ".ogg")
        return AudioClip::FromBytes(path, std::move(bytes));
    // JSON that is not a template falls through to a TextAsset; a template that fails to build
    // gives an empty asset instead.
    if (extension == ".json" && PrefabReader::IsPrefab(bytes)) {
        engine::GameObject* tpl = PrefabReader::Build(path, bytes, TemplateHolder());
        return tpl ? std::any(tpl) : std::any();
    }
    return std::make_shared<TextAsset>(TextAsset{path, std::move(bytes)});
}

std::any ResMgr::RealLoadSync(const std::string& path) {
    const std::string ext = ExtensionOf(path);
    if (ext.empty())
        return {};
    auto bytes = engine::Resources::LoadText(path);
    if (!bytes)
        return {};
    return MakeAsset(path, ext, std::move(*bytes));
}

engine::Routine ResMgr::RealLoadAsync(std::string path, std::function<void(std::any)> callback) {
    struct Pending {
        bool done = false;
        std::optional<std::string> bytes;
    };
    const std::string ext = ExtensionOf(path);
    // Shared with the load's callback, so the result has somewhere to go even if this routine is
    // stopped before the bytes arrive.
    auto pending = std::make_shared<Pending>();
    if (ext.empty()) {
        co_await engine::NextFrame{};  // a miss completes a frame later too, like a hit
    } else {
        engine::Resources::LoadTextAsync(path, [pending](std::optional<std::string> bytes) {
            pending->bytes = std::move(bytes);
            pending->done = true;
        });
        while (!pending->done) co_await engine::NextFrame{};
    }
    std::any asset;
    if (pending->bytes)
        asset = MakeAsset(path, ext, std::move(*pending->bytes));
    if (callback)
        callback(std::move(asset));
}

engine::GameObject* ResMgr::LoadGoSync(const std::string& path) {
    auto it = instGoPools.find(path);
    if (it != instGoPools.end())
        return it->second->Get();
    // Null also when the path holds another kind of asset or the cached template has been
    // destroyed; both end in the throw.
    engine::GameObject* tpl = LoadAssetSync<engine::GameObject>(path);
    if (!tpl)
        throw std::runtime_error("object template not found: " + path);
    auto pool = std::make_unique<QCore::QPool>(path, tpl, gameObject());
    // Taken before the move; the pool itself stays put when its unique_ptr goes into the map.
    QCore::QPool* p = pool.get();
    instGoPools[path] = std::move(pool);
    return p->Get();
}

void ResMgr::RecoveryToPool(QCore::QPoolable* poolable) {
    if (!poolable)
        return;
    auto it = instGoPools.find(poolable->path);
    if (it != instGoPools.end())
        it->second->Recovery(poolable);
    else
        engine::GameObject::Destroy(poolable->gameObject());
}
