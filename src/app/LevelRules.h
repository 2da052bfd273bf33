#pragma once
// The shipped level table's own rules, beyond what the game needs to read it (part of
// `tessa --check-assets`, AssetCheck): problems are added one line each, naming the level or
// the tab.
//  - at least 130 levels in at least 10 tabs, ids running on by one from 1001 in table order,
//    each picture at "/level/<id>";
//  - in each tab: no subject (Tip) twice, the first level its opening one, at least three
//    normal levels with a price, one diamond and one video level;
//  - each picture in the form the converter writes: a "Name", a "Rect" of some size, every
//    shape a polygon of three corners or more or an ellipse of some size, every fill
//    "#rrggbb" in lower case;
//  - a gentle start: the first level has 5 to 8 pieces, the second at most 10, and each level
//    of the first tab one or two more than the one before; each tab asks for a tenth more
//    pieces on average than the one before, and the last one for 150 in its largest picture.
// A picture the game cannot read is left to the caller, which reports it.
//
//   LevelRules::Check(levels, problems);
#include <string>
#include <vector>

#include "tables/TableLevel.h"

class LevelRules {
  public:
    static void Check(const std::vector<Table::TableLevel>& levels,
                      std::vector<std::string>& problems);
};
