/*
 * Matches the cuts found in level pictures against a JSON list of allowed level and side pairs,
 * and collects mismatches as texts instead of stopping. Load fills the rows, Check looks cuts up
 * in them and records the pairs that matched, and CheckAllUsed reports rows whose pair was not
 * recorded. CheckAllUsed therefore has to come after Check has run for all level pictures; called
 * earlier, it also reports rows still waiting for their picture.
 */
#include "app/FrameCutAllowance.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/JsonDepth.h"
#include "engine/Resources.h"

FrameCutAllowance FrameCutAllowance::Load(std::vector<std::string>& problems) {
    FrameCutAllowance allowance;
    const auto text = engine::Resources::LoadText(kResource);
    if (!text)
        return allowance;
    const std::string where = std::string(kResource) + ": ";
    // A row with a bad side or no reason is reported and skipped, and reading goes on. A missing
    // "ID" or a value of the wrong type throws, which ends the reading; rows taken before it stay
    // allowed.
    try {
        if (auto tooDeep = engine::JsonDepth::Check(*text))
            throw std::runtime_error(*tooDeep);
        const nlohmann::json doc = nlohmann::json::parse(*text);
        for (const auto& row : doc.at("list")) {
            const int level = row.at("ID").get<int>();
            const std::string side = row.value("Side", ""), reason = row.value("Reason", "");
            if ((side != "top" && side != "left" && side != "right") || reason.empty())
                problems.push_back(where + "level " + std::to_string(level) +
                                   ": a row needs a \"Side\" (top, left or right) and a "
                                   "\"Reason\"");
            else
                allowance.Allow(level, side, reason);
        }
    } catch (const std::exception& e) {
        problems.push_back(where + e.what());
    }
    return allowance;
}

void FrameCutAllowance::Allow(int level, const std::string& side, const std::string& reason) {
    rows_.push_back({level, side, reason});
}

void FrameCutAllowance::Check(int level, const std::vector<FrameCutCheck::Cut>& cuts,
                              const std::string& where, std::vector<std::string>& problems) {
    // Limits the texts to one per side and call: three unallowed cuts on the left give one
    // problem.
    std::set<std::string> reported;
    for (const FrameCutCheck::Cut& cut : cuts) {
        const bool allowed = std::any_of(rows_.begin(), rows_.end(), [&](const Row& r) {
            return r.level == level && r.side == cut.side;
        });
        // The pair is stored, not the row, so two rows for the same level and side both count as
        // used after one cut.
        if (allowed)
            used_.insert({level, cut.side});
        else if (reported.insert(cut.side).second)
            problems.push_back(where + "a part is cut flat on the picture's " + cut.side +
                               " side (a straight run on the frame with a corner at one end "
                               "and a smooth run-out at the other); allow it in " +
                               kResource + " if designed");
    }
}

void FrameCutAllowance::CheckAllUsed(std::vector<std::string>& problems) const {
    for (const Row& r : rows_)
        if (!used_.count({r.level, r.side}))
            problems.push_back(std::string(kResource) + ": level " + std::to_string(r.level) +
                               " is allowed a cut on its " + r.side + " side (" + r.reason +
                               ") but has none there");
}
