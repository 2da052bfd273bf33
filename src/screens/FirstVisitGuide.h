#pragma once
// The main screen's first-visit guide overlay ("guide_bg"): one shade with the rounded hole of
// the card it points at (a GuideSpotlight in place of the layout's plain "shade"), and over it
// the ring round the hole, the hand and its shadow. The layout puts them on the level list's first
// card with the list at its start. As the list scrolls, all but the shade go with the card and
// fade as it fades past the list's edge; the shade stays and its hole follows, cut to the list's
// view.
//
//   guide.Attach(guideBg, levelList);   // once, as the screen finds its children
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class GuideSpotlight;
namespace gui {
class List;
class Node;
}  // namespace gui

class FirstVisitGuide {
  public:
    // Cuts the hole and follows the list's scrolling (nothing to do when a part is missing).
    void Attach(gui::Node* overlay, gui::List* list);

  private:
    void CutHole();
    void Follow();

    gui::Node* _overlay = nullptr;
    gui::List* _list = nullptr;
    GuideSpotlight* _spot = nullptr;
    // Where the layout puts them, with the list at its start.
    glm::vec2 _overlayAt{0, 0};
    glm::vec2 _spotAt{0, 0};
    glm::vec4 _hole{0, 0, 0, 0};
    float _holeRadius = 0;
};
