/*
 * Keeps the guide's progress as a single number that is loaded, reset, written and moved forward
 * here.
 */
#include "data/CompGuide.h"

#include "data/RecordJson.h"
#include "data/S2CGuideResponse.h"

void CompGuide::ReadFields(RecordJson& in) {
    int step = static_cast<int>(GuideType::MainStep);
    in.Read("NextStep", step);
    NextStep = static_cast<GuideType>(step);
}

void CompGuide::ResetFields() {
    NextStep = GuideType::MainStep;
}

void CompGuide::SetDefaultData(LocalUser& /*self*/) {
    NextStep = GuideType::MainStep;
}

void CompGuide::WriteJson(std::string& out) const {
    out += "{\"NextStep\":" + std::to_string(static_cast<int>(NextStep)) + "}";
}

// Takes the finished step and stores the one after it: GameStep (1) gives GameClear (2), so
// CheckAllowGuide turns false for GameStep.
bool CompGuide::SetNextStep(GuideType step, S2CGuideResponse& req) {
    NextStep = static_cast<GuideType>(static_cast<int>(step) + 1);
    req.step = NextStep;
    return true;
}
