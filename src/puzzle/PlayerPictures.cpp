/*
 * Stores the player's pictures as one level file each plus an index, and keeps no copy in memory:
 * an operation reads the index from disk, and one that changes it writes it back whole. The index
 * decides which pictures exist. Add writes the level before the index, Remove works the other way
 * round, and List sweeps away level files the index does not name. Export, Validate and Replace
 * carry the whole set to and from JSON, Replace by building a new folder beside the old one and
 * swapping them with renames.
 */
#include "puzzle/PlayerPictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/DateTime.h"
#include "core/QLog.h"
#include "engine/AtomicFile.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "puzzle/PictureImport.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr int kIndexFormat = 1;
const char* const kIndexName = "index.json";

// Null means the file could not be opened; an empty file gives an empty string, which ReadIndex
// then fails to parse and treats as unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Throws on a missing field, a wrong type or an id below FirstId. ReadIndex catches it, so one bad
// entry rejects the whole index.
PlayerPicture EntryOf(const json& e) {
    PlayerPicture p;
    p.id = e.at("id").get<int>();
    p.name = e.at("name").get<std::string>();
    p.pieces = e.at("pieces").get<int>();
    p.cleared = e.at("cleared").get<bool>();
    if (!PlayerPictures::Owns(p.id))
        throw std::runtime_error("picture id " + std::to_string(p.id) + " out of range");
    return p;
}

// The picture files of `folder` that the index does not name, and temporary files: what an
// interrupted write left. Other files (an unreadable index kept aside) stay.
void RemoveUnnamed(const std::filesystem::path& folder, const std::vector<PlayerPicture>& named) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& file = entry.path();
        const std::string stem = file.stem().string();
        // Only all-digit names count as pictures, which keeps index.json out of the sweep although
        // it shares the extension.
        const bool picture = file.extension() == ".json" && !stem.empty() &&
                             std::all_of(stem.begin(), stem.end(), ::isdigit);
        const bool isNamed = std::any_of(named.begin(), named.end(), [&](const PlayerPicture& p) {
            return stem == std::to_string(p.id);
        });
        if ((file.extension() == ".tmp" || (picture && !isNamed)) && entry.is_regular_file(ec))
            std::filesystem::remove(file, ec);
    }
}

}  // namespace

std::filesystem::path PlayerPictures::Folder() {
    return engine::SettingsStore::I().DataDir() / "pictures";
}

void PlayerPictures::MountFolder() {
    engine::Resources::Mount("data/pictures", Folder());
}

std::filesystem::path PlayerPictures::FileOf(const std::filesystem::path& folder, int id) {
    return folder / (std::to_string(id) + ".json");
}

// A missing file is a normal start: an empty list with ids from FirstId, and nothing logged.
PlayerPictures::Index PlayerPictures::ReadIndex(const std::filesystem::path& folder) {
    Index index;
    const std::filesystem::path file = folder / kIndexName;
    std::optional<std::string> text = ReadText(file);
    if (!text)
        return index;
    try {
        const json j = json::parse(*text);
        if (j.at("format").get<int>() != kIndexFormat)
            throw std::runtime_error("format " + j.at("format").dump());
        // The stored next id is only a lower bound, raised past each id listed below. With next
        // 1000001 and an entry 1000004, the next picture gets 1000005.
        index.next = std::max(FirstId, j.at("next").get<int>());
        for (const json& e : j.at("pictures")) {
            index.pictures.push_back(EntryOf(e));
            index.next = std::max(index.next, index.pictures.back().id + 1);
        }
    } catch (const std::exception& e) {
        // The time in the name keeps an index set aside earlier from being replaced by this one,
        // unless both fall in the same second.
        const std::string aside =
            file.string() + ".unreadable" + QCore::DateTime::Now().ToString("yyyyMMddHHmmss");
        QCore::QLog::LogError("player pictures: {0} is unreadable ({1}); kept as {2}",
                              file.string(), e.what(), aside);
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        // A fresh Index rather than the local one, which may already hold the entries read before
        // the failure.
        return Index{};
    }
    return index;
}

void PlayerPictures::WriteIndex(const std::filesystem::path& folder, const Index& index) {
    ordered_json list = ordered_json::array();
    for (const PlayerPicture& p : index.pictures)
        list.push_back(
            {{"id", p.id}, {"name", p.name}, {"pieces", p.pieces}, {"cleared", p.cleared}});
    ordered_json j;
    j["format"] = kIndexFormat;
    j["next"] = index.next;
    j["pictures"] = list;
    engine::AtomicFile::Write(folder / kIndexName, j.dump(1) + "\n");
}

std::vector<PlayerPicture> PlayerPictures::List() {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    // Before the first picture is added there is no folder; that gives an empty list and does not
    // create one.
    if (!std::filesystem::is_directory(folder, ec))
        return {};
    Index index = ReadIndex(folder);
    RemoveUnnamed(folder, index.pictures);
    return index.pictures;
}

// Goes through List, so each lookup reads the index again and also sweeps the folder.
std::optional<PlayerPicture> PlayerPictures::Find(int id) {
    for (const PlayerPicture& p : List())
        if (p.id == id)
            return p;
    return std::nullopt;
}

Table::TableLevel PlayerPictures::Level(const PlayerPicture& picture) {
    Table::TableLevel level;
    level.ID = picture.id;
    // Picture 1000001 gets the address "/pictures/1000001", whose last part is the stem of the
    // file FileOf names.
    level.Address = "/pictures/" + std::to_string(picture.id);
    level.Type = 1;
    level.Tip = picture.name;
    return level;
}

PlayerPicture PlayerPictures::Add(const std::string& name, const std::string& level, int pieces) {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw std::runtime_error("cannot make " + folder.string() + ": " + ec.message());
    Index index = ReadIndex(folder);
    // Checked before the first write, so a full collection is refused with its files untouched.
    if (index.pictures.size() >= MaxPictures)
        throw std::runtime_error("there are " + std::to_string(MaxPictures) +
                                 " pictures already; remove one to add another");
    PlayerPicture picture{index.next, name, pieces, false};
    engine::AtomicFile::Write(FileOf(folder, picture.id), level);
    index.pictures.push_back(picture);
    index.next = picture.id + 1;
    try {
        WriteIndex(folder, index);
    } catch (...) {
        // The index on disk still lacks this picture, so its file is taken back out before the
        // error goes on to the caller. The error code overload keeps a failed removal from hiding
        // that error.
        std::filesystem::remove(FileOf(folder, picture.id), ec);
        throw;
    }
    return picture;
}

bool PlayerPictures::Remove(int id) {
    const std::filesystem::path folder = Folder();
    Index index = ReadIndex(folder);
    const auto gone =
        std::erase_if(index.pictures, [id](const PlayerPicture& p) { return p.id == id; });
    if (gone == 0)
        return false;
    // The next id is written back unchanged, so the removed id is not handed out again. Should
    // deleting the file below fail, the picture is still gone from the index and a later List
    // tries again.
    WriteIndex(folder, index);
    std::error_code ec;
    std::filesystem::remove(FileOf(folder, id), ec);
    return true;
}

void PlayerPictures::MarkCleared(int id) {
    const std::filesystem::path folder = Folder();
    Index index = ReadIndex(folder);
    for (PlayerPicture& p : index.pictures) {
        // A picture already marked causes no write, so repeated clears cost only the read.
        if (p.id == id && !p.cleared) {
            p.cleared = true;
            try {
                WriteIndex(folder, index);
            } catch (const std::exception& e) {
                // Logged and not thrown: losing the mark on disk does not interrupt the caller
                // after a level is won.
                QCore::QLog::LogError("player pictures: the clear of {0} is not kept: {1}", id,
                                      e.what());
            }
            return;
        }
    }
}

ordered_json PlayerPictures::Export() {
    ordered_json list = ordered_json::array();
    const std::filesystem::path folder = Folder();
    for (const PlayerPicture& p : List()) {
        std::optional<std::string> level = ReadText(FileOf(folder, p.id));
        // One unreadable level stops the export, so a set with a picture silently left out is not
        // passed on as complete.
        if (!level)
            throw std::runtime_error("cannot read the picture " + FileOf(folder, p.id).string());
        // The id is left out because Replace gives each picture a new one.
        list.push_back(
            {{"name", p.name}, {"pieces", p.pieces}, {"cleared", p.cleared}, {"level", *level}});
    }
    return list;
}

void PlayerPictures::Validate(const json& pictures) {
    if (!pictures.is_array())
        throw std::runtime_error("\"pictures\" is not an array");
    if (pictures.size() > MaxPictures)
        throw std::runtime_error(std::to_string(pictures.size()) + " pictures (at most " +
                                 std::to_string(MaxPictures) + ")");
    int index = 0;
    for (const json& e : pictures) {
        // Counted from 1 for the message: a fault in the first entry reads "picture 1: ...".
        const std::string where = "picture " + std::to_string(++index) + ": ";
        // "pieces" is not asked for, since Replace takes the count from the level text itself.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("cleared") || !e["cleared"].is_boolean() || !e.contains("level") ||
            !e["level"].is_string())
            throw std::runtime_error(where + "needs \"name\", \"cleared\" and \"level\"");
        try {
            PictureImport::CheckLevel(e["level"].get<std::string>());
        } catch (const PictureImport::Error& error) {
            throw std::runtime_error(where + error.what());
        }
    }
}

std::string PlayerPictures::Replace(const json& pictures, const std::string& stamp) {
    Validate(pictures);
    const std::filesystem::path folder = Folder();
    const std::filesystem::path fresh = folder.string() + ".new";
    std::error_code ec;
    // Clears what an earlier, interrupted replacement may have left, so its files do not end up
    // among the new ones.
    std::filesystem::remove_all(fresh, ec);
    std::filesystem::create_directories(fresh, ec);
    if (ec)
        throw std::runtime_error("cannot make " + fresh.string() + ": " + ec.message());
    Index index;
    // Continues the old numbering: with next at 1000005, two pictures become 1000005 and 1000006,
    // and the new index stores 1000007.
    index.next = ReadIndex(folder).next;  // ids are never used twice
    for (const json& e : pictures) {
        const std::string level = e["level"].get<std::string>();
        const int pieces = PictureImport::CheckLevel(level);
        PlayerPicture p{index.next++, e["name"].get<std::string>(), pieces,
                        e["cleared"].get<bool>()};
        engine::AtomicFile::Write(FileOf(fresh, p.id), level);
        index.pictures.push_back(p);
    }
    // Up to here the new set was written only to the folder beside the current one, so a failed
    // write leaves the current pictures in place.
    WriteIndex(fresh, index);
    std::string backup;
    if (std::filesystem::exists(folder, ec)) {
        backup = folder.string() + ".backup" + stamp;
        // The old folder has to move first, because the new one takes over its name in the next
        // rename.
        std::filesystem::rename(folder, backup, ec);
        if (ec)
            throw std::runtime_error("cannot keep " + folder.string() + ": " + ec.message());
    }
    std::filesystem::rename(fresh, folder, ec);
    if (ec)
        throw std::runtime_error("cannot store the pictures in " + folder.string() + ": " +
                                 ec.message());
    return backup;
}
