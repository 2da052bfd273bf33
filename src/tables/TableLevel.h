#pragma once
// One level of the level table ("data/TableLevel"): its tab, picture, unlock rule and the start
// of the shine sweep over the cleared picture.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "tables/ITableData.h"

namespace Table {

class TableLevel : public ITableData {
  public:
    static constexpr const char* TableName = "TableLevel";
    static TableLevel FromJson(const nlohmann::json& obj);

    int ID = 0;           // level id (1001, 1002, ...); key of the player's level progress
    int Level = 0;        // tab of the main screen that lists the level
    std::string Address;  // level picture location, appended to "data"
    int Type = 0;         // LevelType
    std::string Tip;      // the subject; not read by the game (the asset check: once per tab)
    int Quantity = 0;     // diamond price; 0 on a Normal level: open from the start
    float ShinyX = 0;     // start of the shine sweep, relative to the drawing root
    float ShinyY = 0;
};

}  // namespace Table
