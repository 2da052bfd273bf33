#pragma once
// The reviewed list of level pictures whose parts lie flat on the picture's frame by design
// (FrameCutCheck finds them), "data/FrameCutAllowance":
//   {"list": [{"ID": 1103, "Side": "left", "Reason": "castle's wall"}, ...]}
// One row allows every such run on that side of that level's picture. The asset check refuses a
// cut that no row allows, and a row that no longer allows anything, so the list cannot rot.
//
//   FrameCutAllowance allowance = FrameCutAllowance::Load(problems);
//   allowance.Check(1103, FrameCutCheck::Find(picture), "level 1103: ", problems);
//   allowance.CheckAllUsed(problems);
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/FrameCutCheck.h"

class FrameCutAllowance {
  public:
    static constexpr const char* kResource = "data/FrameCutAllowance";

    // Reads the list; a missing list allows nothing, a bad one or a row without its side or
    // reason is a problem.
    static FrameCutAllowance Load(std::vector<std::string>& problems);

    // Allows `level` every run on `side`, for `reason`.
    void Allow(int level, const std::string& side, const std::string& reason);
    // Appends a problem, starting with `where`, for each side of `cuts` the list does not allow
    // for `level`, and marks the rows that allowed something.
    void Check(int level, const std::vector<FrameCutCheck::Cut>& cuts, const std::string& where,
               std::vector<std::string>& problems);
    // Appends a problem for each row that allowed nothing since Load.
    void CheckAllUsed(std::vector<std::string>& problems) const;

  private:
    struct Row {
        int level;
        std::string side, reason;
    };
    std::vector<Row> rows_;
    std::set<std::pair<int, std::string>> used_;
};
