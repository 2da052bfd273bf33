#pragma once
// The player's own pictures, kept in the data folder beside the stored settings:
//   <data folder>/pictures/<id>.json    the level picture (also its thumbnail, drawn as vectors)
//   <data folder>/pictures/index.json   {"format": 1, "next": <id>, "pictures": [{"id", "name",
//                                        "pieces", "cleared"}, ...]} in the order they were added
// Every file is written whole or not at all (engine::AtomicFile); the picture file is written
// before the index names it and removed after the index no longer does, so an interruption
// leaves at most an unnamed file, which the next listing removes.
//
// A picture plays as a level of its own: Level() gives its table record, with an id of its own
// range (never a shipped level's, never reused) and the address "/pictures/<id>", which the
// resources find in the folder once MountFolder ran. Its clears are kept here, not in the
// player record. Everything runs on the main thread.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tables/TableLevel.h"

struct PlayerPicture {
    int id = 0;
    std::string name;
    int pieces = 0;
    bool cleared = false;
};

class PlayerPictures {
  public:
    static constexpr int FirstId = 1000001;
    // Each picture is checked whole on import; this many keep an import to seconds.
    static constexpr size_t MaxPictures = 100;
    static bool Owns(int levelId) { return levelId >= FirstId; }

    // <data folder of the open stored settings>/pictures.
    static std::filesystem::path Folder();
    // Resources named "data/pictures/..." are read from Folder().
    static void MountFolder();

    // In the order added. An unreadable index is moved aside (with an error logged) and counts
    // as none.
    static std::vector<PlayerPicture> List();
    static std::optional<PlayerPicture> Find(int id);
    static Table::TableLevel Level(const PlayerPicture& picture);

    // Stores a converted picture; throws std::runtime_error when it cannot be written or there
    // are MaxPictures already (nothing is then changed).
    static PlayerPicture Add(const std::string& name, const std::string& level, int pieces);
    // False when there is no such picture.
    static bool Remove(int id);
    static void MarkCleared(int id);

    // The pictures with their level texts, for the progress file:
    //   [{"name", "pieces", "cleared", "level": "<level picture text>"}, ...]
    static nlohmann::ordered_json Export();
    // Checks every entry as a picture being added is checked; throws std::runtime_error with the
    // reason (nothing changed).
    static void Validate(const nlohmann::json& pictures);
    // Replaces the player's pictures with validated ones; the folder it replaces is kept as
    // "pictures.backup<stamp>" (returned; "" when there were none). Throws std::runtime_error.
    static std::string Replace(const nlohmann::json& pictures, const std::string& stamp);

  private:
    struct Index {
        int next = FirstId;
        std::vector<PlayerPicture> pictures;
    };
    static Index ReadIndex(const std::filesystem::path& folder);
    static void WriteIndex(const std::filesystem::path& folder, const Index& index);
    static std::filesystem::path FileOf(const std::filesystem::path& folder, int id);
};
