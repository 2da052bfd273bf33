#include "data/CompGuide.h"

#include "core/QLog.h"
#include "data/RecordJson.h"
#include "data/S2CGuideResponse.h"

void CompGuide::Parse(LocalUser& /*self*/, const std::string& data) {
    int step = static_cast<int>(GuideType::MainStep);
    try {
        if (auto obj = RecordJson::ParseObject(data))
            RecordJson::Read(*obj, "NextStep", step);
    } catch (const std::exception& e) {
        QCore::QLog::LogError("parse CompGuide error! -- {0} : {1}", data, e.what());
        step = static_cast<int>(GuideType::MainStep);
    }
    NextStep = static_cast<GuideType>(step);
}

void CompGuide::SetDefaultData(LocalUser& /*self*/) {
    NextStep = GuideType::MainStep;
}

nlohmann::ordered_json CompGuide::ToJson() const {
    return {{"NextStep", static_cast<int>(NextStep)}};
}

bool CompGuide::SetNextStep(GuideType step, S2CGuideResponse& req) {
    NextStep = static_cast<GuideType>(static_cast<int>(step) + 1);
    req.step = NextStep;
    return true;
}
