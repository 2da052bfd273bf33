#pragma once
// Creates engine objects that play a skeletal animation from the skeleton data shipped with the
// app. The data of the animation at "ani/click/click" is the resource "ani/click/click_skel"
// (format: gui/skeletal/README.md).
//
//   engine::GameObject* go = SkeletalFactory::I().GetSkeletalObject("ani/click/click", nullptr);
//   auto* anim = go->GetComponent<gui::SkeletonAnimation>();
//
// Every call makes a new object (named after the path); callers keep what they get.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QSingleton.h"
#include "engine/GameObject.h"
#include "gui/skeletal/SkeletonAnimation.h"

class SkeletalFactory : public QCore::QSingleton<SkeletalFactory> {
  public:
    static inline const std::string DATA_SUFFIX = "_skel";

    void Init() override;

    // The object of GetSkeletalAnimation, or null.
    engine::GameObject* GetSkeletalObject(const std::string& name, engine::GameObject* parent);
    // An active object playing the skeleton at `name` (under `parent` when given, taking over
    // its render layer); null for an empty name or missing / malformed data (logged).
    gui::SkeletonAnimation* GetSkeletalAnimation(const std::string& name,
                                                 engine::GameObject* parent);
    // The skeleton data of the animation at `path`, or null (logged).
    std::shared_ptr<gui::SkeletonData> BuildSkeletalData(const std::string& path);

  private:
    friend class QCore::QSingleton<SkeletalFactory>;
    SkeletalFactory() = default;

    engine::GameObject* _root = nullptr;
    std::map<std::string, std::vector<engine::GameObject*>> _skeletalObjs;
};
