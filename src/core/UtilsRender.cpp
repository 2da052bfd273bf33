// Utils: blur requests, render layers and the shine over UI images (the stage's renderer).
#include <algorithm>

#include "core/QLog.h"
#include "core/Utils.h"
#include "engine/Screen.h"
#include "engine/Teardown.h"
#include "gui/Image.h"
#include "gui/Root.h"

namespace QCore {

namespace {

// Goes depth first, a parent before its children, and the starting node itself counts.
void CollectImages(gui::Node* node, std::vector<gui::Image*>& out) {
    if (auto* image = dynamic_cast<gui::Image*>(node))
        out.push_back(image);
    for (gui::Node* child : node->children()) CollectImages(child, out);
}

void SetLayer(gui::Node* node, const std::string& layer) {
    node->SetLayer(layer);
    for (gui::Node* child : node->children()) SetLayer(child, layer);
}

// The blur and the pop layer's pass go with the run, before the stage and the renderer.
void EndBlur() {
    if (Utils::uiCamera) {
        // The layer lets go of the effect before it is deleted, so it is not left with a dangling
        // pointer.
        gui::Root::I().SetLayerEffect(gui::kLayerUI, nullptr);
        delete Utils::uiCamera;
        Utils::uiCamera = nullptr;
    }
    // The next run then starts with no open request, and EnablePopCamera records EndBlur again.
    Utils::blurState = 0;
    Utils::popCamera = false;
}

}  // namespace

void Utils::EnablePopCamera() {
    // Read before the flag is set: EndBlur must be recorded once per run, however often windows
    // open.
    const bool firstThisRun = !popCamera;
    popCamera = true;
    gui::Root::I().EnableLayer(gui::kLayerUIPop, true);
    if (firstThisRun)  // recorded after the stage was made, so ended before it
        engine::Teardown::Record(EndBlur);
}

void Utils::KiteBlurBg(gui::Node* uiObj, bool enable) {
    EnablePopCamera();
    if (!uiCamera && blurEffectFactory) {
        // The static raw pointer takes over ownership here; EndBlur deletes it.
        uiCamera = blurEffectFactory().release();
        gui::Root::I().SetLayerEffect(gui::kLayerUI, uiCamera);
    }
    // Opens and closes must pair up: two opens and one close leave 1 and the blur on, while a
    // stray close gives -1 and the next open only reaches 0.
    blurState += enable ? 1 : -1;
    if (uiCamera)
        uiCamera->enabled = blurState > 0;
    if (uiObj)
        ChangeChildLayer(uiObj, blurState > 0 ? gui::kLayerUIPop : gui::kLayerUI);
}

bool Utils::GetKiteBlurState() {
    return blurState > 0;
}

void Utils::ChangeChildLayer(gui::Node* object, const std::string& targetLayer) {
    if (!object || !gui::Root::I().HasLayer(targetLayer))
        return;
    SetLayer(object, targetLayer);
}

bool Utils::KiteShiny(gui::Node* uiObj, bool enable, const std::vector<gui::Image*>* mrArr,
                      bool refreshPos, bool commonButton) {
    if (!uiObj)
        return false;
    // Stays zero when disabling, so the images get a shine rectangle without area.
    float left = 0, top = 0, width = 0, height = 0;
    if (enable) {
        const glm::vec2 origin = uiObj->LocalToGlobal({0, 0});
        const float rootScale = gui::Root::I().scaleX();
        if (commonButton) {
            left = origin.x;
            top = origin.y;
            width = uiObj->width() * uiObj->scaleX() * rootScale;
            height = uiObj->height() * uiObj->scaleY() * rootScale;
        } else {
            // The origin is taken as the pivot point and the corner worked out from it: origin x
            // 300, pivot 0.5 and width 200 at scale 1 give left 200.
            left = origin.x - uiObj->pivotX() * uiObj->width() * uiObj->scaleX();
            top = origin.y + uiObj->pivotY() * uiObj->height() * uiObj->scaleY();
            width = uiObj->width() * uiObj->scaleX();
            height = uiObj->height() * uiObj->scaleY();
        }
    }
    std::vector<gui::Image*> images;
    if (mrArr) {
        images = *mrArr;
    } else {
        CollectImages(uiObj, images);
        if (images.empty())
            return false;
    }
    // A set-up call replaces the position handler, so repeated calls don't pile up. The handler
    // passes refreshPos true and so doesn't clear the event it runs from; it owns a copy of the
    // image list, but uiObj and the images themselves must stay alive while it is attached.
    if (!refreshPos) {
        uiObj->onPositionChanged.Clear();
        if (enable) {
            uiObj->onPositionChanged.Add(
                [uiObj, images] { KiteShiny(uiObj, true, &images, true, true); });
        }
    }
    bool updated = false;
    const float screenH = static_cast<float>(engine::Screen::height());
    for (gui::Image* image : images) {
        if (!image || image->shader() != gui::Image::kStandardShader)
            continue;
        image->SetMaterialTexture("_MainTex2", "others/Gradient");
        image->SetMaterialFloat("_ShinyRect_x", left);
        // Flips the vertical axis: height 1080 and top 100 give 980.
        image->SetMaterialFloat("_ShinyRect_y", screenH - top);
        image->SetMaterialFloat("_ShinyRect_w", width);
        image->SetMaterialFloat("_ShinyRect_h", height);
        updated = true;
    }
    if (!updated)
        QLog::LogError("No need shiny materials");
    return updated;
}

}  // namespace QCore
