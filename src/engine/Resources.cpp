/*
 * Turns resource names into files below the asset root or a mounted folder and reads them whole,
 * at once or in a later frame. Each load passes through Resolve, which checks the name, picks the
 * folder and tries the extensions. Root and mounts sit behind a lock, while the list of waiting
 * loads has none, so LoadTextAsync, PumpAsync and Reset must share one thread.
 */
#include "engine/Resources.h"
#include "BuildPaths.h"

#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "engine/Due.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr std::array<const char*, 9> kExtensions{".json", ".txt", ".png", ".jpg", ".ogg",
                                                 ".wav",  ".ttf", ".ttc", ".tsv"};

struct AsyncLoad {
    std::string name;
    Resources::TextCallback done;
    int requestFrame;
};

// Where names resolve: read by worker threads (level pictures, tables) while the main thread
// may set it, so always under the lock.
struct Places {
    std::mutex lock;
    std::filesystem::path root = TESSA_SOURCE_ASSETS;
    std::vector<std::pair<std::string, std::filesystem::path>> mounts;
};

Places& P() {
    static Places places;
    return places;
}

std::vector<AsyncLoad>& Pending() {
    static std::vector<AsyncLoad> pending;
    return pending;
}

// Names are relative paths below the asset root: nothing absolute, no way up.
void CheckName(const std::string& name) {
    if (name.empty())
        throw ResourceNameError("resource name is empty");
    if (name.front() == '/' || name.front() == '\\' || std::filesystem::path(name).is_absolute())
        throw ResourceNameError("resource name \"" + name +
                                "\" is absolute; names are relative to the asset folder");
    // Splits on both kinds of slash whatever the platform, so "a/..\b" is refused, while "a..b"
    // passes because only a whole segment counts.
    std::string segment;
    std::istringstream in(name);
    while (std::getline(in, segment, '/')) {
        std::istringstream parts(segment);
        std::string part;
        while (std::getline(parts, part, '\\'))
            if (part == "..")
                throw ResourceNameError("resource name \"" + name +
                                        "\" leaves the asset folder (\"..\")");
    }
    if (name.find('\0') != std::string::npos)
        throw ResourceNameError("resource name contains a NUL character");
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file gives an empty string, not nullopt.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    std::lock_guard lock(P().lock);
    P().root = root;
}

std::filesystem::path Resources::Root() {
    std::lock_guard lock(P().lock);
    return P().root;
}

void Resources::Mount(const std::string& prefix, const std::filesystem::path& folder) {
    std::lock_guard lock(P().lock);
    auto& mounts = P().mounts;
    // Mounting a prefix again replaces its folder.
    std::erase_if(mounts, [&](const auto& mount) { return mount.first == prefix; });
    mounts.emplace_back(prefix, folder);
}

std::filesystem::path Resources::Resolve(const std::string& name) {
    CheckName(name);
    std::unique_lock lock(P().lock);
    std::filesystem::path root = P().root;
    // Copied so that the disk is searched without holding the lock.
    const auto mounts = P().mounts;
    lock.unlock();
    std::string below = name;
    for (const auto& [prefix, folder] : mounts) {
        // A slash must follow the prefix and something must follow the slash: with "kite" mounted,
        // "kite/01" becomes "01" in its folder, but "kites/01" and "kite/" stay under the root.
        // The first match in mounting order wins.
        if (name.size() > prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 &&
            name[prefix.size()] == '/') {
            root = folder;
            below = name.substr(prefix.size() + 1);
            break;
        }
    }
    // With an error code, a disk error counts as not found and the search goes on.
    std::error_code ec;
    std::filesystem::path exact = root / below;
    if (std::filesystem::is_regular_file(exact, ec))
        return exact;
    for (const char* ext : kExtensions) {
        // The extension is appended, not swapped: "a.b" tries "a.b.json" first.
        std::filesystem::path candidate = root / (below + ext);
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

bool Resources::Exists(const std::string& name) {
    return !Resolve(name).empty();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    auto file = Resolve(name);
    if (file.empty())
        return std::nullopt;
    return ReadFile(file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& name) {
    auto text = LoadText(name);
    if (!text)
        return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

void Resources::LoadTextAsync(const std::string& name, TextCallback done) {
    // A bad name throws here, to the caller, rather than later in the pump.
    CheckName(name);
    Pending().push_back(AsyncLoad{name, std::move(done), Time::frameCount()});
    Due::NextFrame();
}

void Resources::PumpAsync() {
    std::vector<AsyncLoad> due;
    auto& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();) {
        // A load asked for in frame 7 is due from frame 8 on.
        if (it->requestFrame < Time::frameCount()) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Run from a separate list, since a callback may call LoadTextAsync and grow `pending`, which
    // would invalidate the iterator above. One that throws a std::exception is logged and the rest
    // still run.
    for (auto& load : due) {
        try {
            load.done(LoadText(load.name));
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error,
                       "resource load \"" + load.name + "\" callback failed: " + e.what());
        }
    }
    // Loads still waiting need another frame to be pumped in.
    if (!pending.empty())
        Due::NextFrame();
}

void Resources::Reset() {
    // Waiting callbacks are dropped without being called; the root stays as set.
    Pending().clear();
    std::lock_guard lock(P().lock);
    P().mounts.clear();
}

}  // namespace engine
