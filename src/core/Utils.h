#pragma once
// Small shared helpers of the core framework (all static).
//
// Numbers and vectors:
//   Hex2Ten("7F") == 127: the value of a string of hexadecimal digits (either case); a character
//     that is not a digit counts as 0 but keeps its place ("1g" == 16); "" == 0. Level colours
//     "#RRGGBB" are read two digits at a time.
//   VectorNormal(v1, v2): the normal of the plane through the origin spanned by v1 and v2,
//     scaled so that its y is 1 (not normalised). Not finite when the plane contains the y axis.
//
// Blur, render layers and shine (UI toolkit renderer):
//   KiteBlurBg(window node, true/false) opens or closes one blur request. While any is open
//     (blurState > 0) the "UI" layer is blurred (the blur effect made by blurEffectFactory, set
//     up on first use) and the window's nodes are drawn on "UIPop" over it, unblurred.
//   ChangeChildLayer moves a node and everything under it to a render layer of the stage.
//   EnablePopCamera turns on the pass that draws "UIPop".
//   KiteShiny lays a moving light band over the images of a UI object; see UtilsRender.cpp.
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "gui/Node.h"
#include "gui/PostEffect.h"

namespace gui {
class Image;
}

namespace QCore {

class Utils {
  public:
    // --- numbers and vectors ---
    static int Hex2Ten(const std::string& hex);
    static glm::vec3 VectorNormal(const glm::vec3& v1, const glm::vec3& v2);

    // --- blur, render layers and shine (on the UI toolkit's renderer) ---
    static void KiteBlurBg(gui::Node* uiObj, bool enable);
    static bool GetKiteBlurState();
    static void ChangeChildLayer(gui::Node* object, const std::string& targetLayer);
    static void EnablePopCamera();
    // mrArr: the images to shine (null: every image under uiObj).
    static bool KiteShiny(gui::Node* uiObj, bool enable, const std::vector<gui::Image*>* mrArr,
                          bool refreshPos, bool commonButton);

    // Blur requests and the pop layer's pass belong to the run (reset by its tear-down).
    static inline int blurState = 0;
    static inline bool popCamera = false;  // the pop layer's pass has been set up
    // The blur on the stage's "UI" pass, owned here until Engine::Shutdown.
    static inline gui::PostEffect* uiCamera = nullptr;
    // Makes the blur effect (the effects folder installs SimpleBlurEffect); without one the
    // frame is left as it is drawn.
    static inline std::function<std::unique_ptr<gui::PostEffect>()> blurEffectFactory;
};

}  // namespace QCore
