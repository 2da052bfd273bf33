#pragma once
// The first-time guide's next step. A step counts as not done while it is at least NextStep.
#include <string>

#include "data/GuideType.h"
#include "data/IUserComp.h"

class S2CGuideResponse;

class CompGuide : public IUserComp {
  public:
    static constexpr const char* CompName = "CompGuide";

    void SetDefaultData(LocalUser& self) override;
    void WriteJson(std::string& out) const override;

    bool CheckAllowGuide(GuideType type) const { return type >= NextStep; }
    // Called by the guide action only; always true.
    bool SetNextStep(GuideType step, S2CGuideResponse& req);

    GuideType NextStep = GuideType::MainStep;

  protected:
    const char* Name() const override { return CompName; }
    void ReadFields(RecordJson& in) override;
    void ResetFields() override;
};
