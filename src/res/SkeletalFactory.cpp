/*
 * Builds game objects that play a skeleton animation. GetSkeletalObject delegates to
 * GetSkeletalAnimation, which gets parsed skeleton data from BuildSkeletalData, puts an animation
 * component on an object named after the path and places it under the parent. A failed load comes
 * back as null through all three methods.
 */
#include "res/SkeletalFactory.h"

#include "core/QLog.h"
#include "engine/Resources.h"

void SkeletalFactory::Init() {
    _root = engine::GameObject::Create("SkeletalFactory");
    engine::GameObject::DontDestroyOnLoad(_root);
    _skeletalObjs.clear();
}

engine::GameObject* SkeletalFactory::GetSkeletalObject(const std::string& name,
                                                       engine::GameObject* parent) {
    gui::SkeletonAnimation* anim = GetSkeletalAnimation(name, parent);
    return anim ? anim->gameObject() : nullptr;
}

gui::SkeletonAnimation* SkeletalFactory::GetSkeletalAnimation(const std::string& name,
                                                              engine::GameObject* parent) {
    if (name.empty())
        return nullptr;
    gui::SkeletonAnimation* anim = nullptr;
    auto& idle = _skeletalObjs[name];
    while (!anim && !idle.empty()) {
        engine::GameObject* obj = idle.back();
        idle.pop_back();
        if (engine::GameObject::IsAlive(obj))
            anim = obj->GetComponent<gui::SkeletonAnimation>();
    }
    if (!anim) {
        // The data comes first, so a failed load returns before an object has been created. It is
        // read and parsed anew for each object made here.
        auto data = BuildSkeletalData(name);
        if (!data)
            return nullptr;
        engine::GameObject* obj = engine::GameObject::Create(name);
        anim = obj->AddComponent<gui::SkeletonAnimation>(data);
    }
    engine::GameObject* obj = anim->gameObject();
    if (parent) {
        obj->SetParent(parent);
        // The layer is taken over only when the parent itself carries a SkeletonAnimation;
        // otherwise the component keeps its own.
        if (auto* parentAnim = parent->GetComponent<gui::SkeletonAnimation>())
            anim->layer = parentAnim->layer;
    }
    obj->SetActive(true);
    return anim;
}

std::shared_ptr<gui::SkeletonData> SkeletalFactory::BuildSkeletalData(const std::string& path) {
    std::optional<std::string> text;
    // A refused name is an exception and a missing resource an empty optional; both are logged and
    // become null, so callers need only one test.
    try {
        text = engine::Resources::LoadText(path + DATA_SUFFIX);
    } catch (const engine::ResourceNameError& e) {
        QCore::QLog::LogError("skeleton {0} refused: {1}", path, e.what());
        return nullptr;
    }
    if (!text) {
        QCore::QLog::LogError("skeleton data not found: {0}", path + DATA_SUFFIX);
        return nullptr;
    }
    std::string error;
    auto data = gui::SkeletonData::Parse(*text, &error);
    if (!data)
        QCore::QLog::LogError("skeleton data {0} is malformed: {1}", path, error);
    return data;
}
