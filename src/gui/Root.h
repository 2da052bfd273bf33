#pragma once
// The stage: the node at the top of the UI tree. The design screen is 750 x 1334 units; the root
// scales it uniformly to fit the window (scaleX() == scaleY(), window pixels per unit). A window
// taller than the design gives the stage its whole height (full-screen nodes grow down to the
// bottom); a wider one keeps the stage at the design's width, centred between two bars
// (kBarColor), since the screens are laid out for a portrait column. Windows are its children.
//
// Each frame (Attach() hooks it into the engine): Update advances timers, playing transitions
// and scrolling lists and dispatches this frame's touches: a touch that begins goes to the
// topmost visible touchable node under it and bubbles up; its moves and end go to the same
// nodes; a click fires on release if the finger stayed within the click tolerance (and no list
// started scrolling). A wheel turn scrolls the innermost list under the pointer that can scroll
// its way: up and down for lists of rows, sideways (the wheel's sideways turn, or Shift with the
// wheel) for lists of one row. Then keys and pads move the focus and press (see Focus); its
// ring is drawn over every layer. Render draws the layers in order: "UI", then its post-effect
// while enabled (the blur), then "UIPop" over it unblurred. A layer pass can be disabled; nodes
// whose layer has no enabled pass are not drawn. The post-effect costs nothing while its layer
// draws nothing, and runs again only when what its layer draws changes (the last result is shown
// meanwhile).
//
// Drawing is retained (see Node): before rendering, the stage gathers what changed — where
// dirty nodes were drawn and where they will be, and where removed ones were — and tells the
// engine (Engine::Invalidate). Nothing changed: nothing is drawn. Rendering then draws only the
// nodes whose last drawn box meets the damage, clipped to it; with the blur running, a change
// beneath it redraws the whole frame. Nodes an opaque node drawn after them paints over whole are
// not drawn (see DrawList).

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "gui/DrawList.h"
#include "gui/Focus.h"
#include "gui/Node.h"
#include "gui/PostEffect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace gui {

class Transition;
class Window;

class Root : public Node {
  public:
    static constexpr float kDesignWidth = 750;
    static constexpr float kDesignHeight = 1334;
    // Pixels a finger may move, at design scale, before a press stops counting as a click.
    static constexpr float kClickTolerance = 20;
    // Beside the stage in a window wider than the design.
    static inline const Color kBarColor{0.89f, 0.86f, 0.82f, 1.0f};

    // The stage, made on first use; Engine::Shutdown takes it down (and the next I() makes a
    // fresh one).
    static Root& I();
    ~Root() override;

    // Hooks Update and Render into the engine's frame loop (once).
    void Attach();
    void Detach();
    // Fits the design screen into a window of that many pixels.
    void SetScreenSize(int widthPx, int heightPx);
    float scaleX() const { return _scale; }
    float scaleY() const { return _scale; }

    void Update(float dt);
    // `canvas`: the renderer's frame memory when the caller has it (headless), drawn into
    // directly. `region`: the part of the frame to draw (null: all of it).
    void Render(SDL_Renderer* renderer, SDL_Surface* canvas = nullptr,
                const PixelBox* region = nullptr);
    // What changed since the last call, in window pixels, as the engine's damage (see above).
    void ReportDamage();
    // Builds what first drawing `node` costs (soft shapes, text layouts, pictures) while it is
    // off the stage, as if it were the stage's child: its first frame on the stage is then an
    // ordinary one.
    void DrawAhead(Node& node);
    // Where something on `layer` that is no longer drawn was (nodes call it as they leave).
    void AddDamage(const PixelBox& box, const std::string& layer);
    // The whole frame is drawn anew (window resized, layers or effects changed).
    void InvalidateAll() { _whole = true; }

    // Touches in window pixels, y down (Update reads engine::Input and calls this).
    void DispatchTouch(int fingerId, engine::TouchPhase phase, glm::vec2 position);
    // A wheel turn (engine::WheelTurn's notches and modifiers) at a point in window pixels, y
    // down. Returns the list it scrolled, or null.
    class List* DispatchWheel(glm::vec2 position, glm::vec2 notches, int mods);
    // A press without a finger (a key on the focused node): it and its parents get the touch's
    // begin, and at the end its end and, when `click`, its click, as a tap on the node would.
    void BeginKeyPress(Node* node);
    void EndKeyPress(bool click);
    Focus& focus() { return _focus; }
    // Cancels the click of every finger that is down (scroll views call it when they scroll).
    void CancelClick();
    // The node a finger is pressing, or null.
    Node* touchTarget(int fingerId) const;

    // Render layers. "UI" and "UIPop" exist; "UIPop" is drawn once EnableLayer turns it on.
    bool HasLayer(const std::string& name) const;
    void EnableLayer(const std::string& name, bool enabled);
    bool LayerEnabled(const std::string& name) const;
    // The post-effect run after the layer (not owned; null to remove).
    void SetLayerEffect(const std::string& name, PostEffect* effect);
    PostEffect* LayerEffect(const std::string& name) const;

    // Windows.
    void ShowWindow(Window* window);
    void HideWindow(Window* window);
    void HideWindowImmediately(Window* window);
    const std::vector<Window*> windows() const;
    // The topmost modal window shown, or null.
    Window* topModal() const;

    // Transitions advance while registered (done by Transition itself).
    void AddPlaying(Transition* t);
    void RemovePlaying(Transition* t);

    // The stage catches touches that miss every window.
    bool HitTestLocal(glm::vec2 local) const override;

  private:
    Root();
    struct Layer {
        std::string name;
        bool enabled;
        PostEffect* effect = nullptr;
    };
    struct Press {
        int fingerId;
        glm::vec2 start;
        std::vector<Node*> chain;  // target and ancestors, bubbling order
        bool clickable;
    };
    // Lists what of `node`'s subtree is drawn on `layer`, in drawing order. `moved`: an ancestor
    // changed since the stage last gathered changes, so the boxes last drawn below it are stale.
    void ListLayer(Node* node, const Affine& parent, float alpha, bool grayed, bool moved,
                   const std::string& layer);
    void DrawAll(Painter& painter, const std::string& layer);
    // Adds what `layer` draws to the draw list, in order.
    void ListAll(const std::string& layer);
    // Draws the draw list, leaving out what is painted over.
    void DrawListed(Painter& painter);
    // The frame's part that the screen shows (its memory may be larger).
    static PixelBox ScreenArea(SDL_Renderer* renderer);
    // The whole frame (or `area` of it) in the bars' colour (the stage then draws over its
    // column).
    void ClearToBars(SDL_Renderer* renderer, const SDL_Rect* area = nullptr) const;
    // Draws the "UI" layer through its post-effect into the frame; false when the effect cannot
    // run (no target texture), and the layer is then drawn as it is.
    bool DrawThroughEffect(SDL_Renderer* renderer, PostEffect* effect);
    void AdvanceTree(Node* node, float dt);
    // Walks the tree for dirty nodes: their old boxes, and (when `measure` is given) the new
    // ones, into _damage; subtrees that stopped being drawn give up their boxes.
    void Gather(Node* node, const Affine& parent, float alpha, bool grayed, bool forced,
                Painter* measure);
    bool Drawn(const Node* node, float alpha) const;
    // Whether the frame is painted over whole: the bars are cleared with their colour, or a node
    // drawn with nothing clipping it paints the screen opaquely (the engine then skips its clear).
    bool CoversScreen() const;
    bool CoversScreen(const Node* node, const Affine& parent, float alpha,
                      const PixelBox& screen) const;
    void DrawAheadTree(Node& node, const Affine& parent, float alpha, bool grayed,
                       Painter& measure) const;
    void ReadInput();
    void Bubble(int fingerId, Signal<TouchEvent&> Node::*signal, TouchEvent& e);
    Press* FindPress(int fingerId);
    void ForgetNode(Node* node);
    friend class Node;

    float _scale = 1;
    int _screenW = 0, _screenH = 0;  // the window's pixels the stage was fitted to
    Focus _focus;
    std::vector<Layer> _layers;
    std::vector<Press> _presses;
    std::vector<Transition*> _playing;
    int _updateHook = -1;
    int _damageHook = -1;
    int _renderHook = -1;
    bool _changed = true;  // a node was marked dirty since the last gathering
    bool _whole = true;
    bool _postWas = false;             // the post-effect ran in the last frame
    bool _effectLayerChanged = false;  // something on the post-effect's layer changed
    PixelBox _damage;
    PixelBox _ringDrawn;                // where the focus ring was drawn last
    const PixelBox* _region = nullptr;  // while rendering in part
    DrawList _drawList;                 // the layer being drawn
    SDL_Texture* _target = nullptr;
    SDL_Renderer* _targetOwner = nullptr;
    int _targetW = 0, _targetH = 0;
    bool _targetHolds = false;       // _target holds the effect's result for _targetPrint
    std::uint64_t _targetPrint = 0;  // fingerprint of the layer the result was made of
};

}  // namespace gui
