#pragma once
// The picture puzzle's view: SetData reads a level picture, builds one piece per shape (from
// the puzzle's two pools), scatters the pieces in depth around the picture centre and turns the
// set to a random start view. The set's rotation, drags with inertia and roll lock, the clear
// check and the finishing states are its model (PuzzleState, reached through state()); this
// component turns the pieces as the model turns, keeps them in depth order, and plays the
// finish the model asks for: the burst, a shine sweeping over the picture and the clear report
// (ClearReport), once per level. Its pieces come from and go back to PiecePools; the finish's
// timed steps wait on FinishTimers.
//
// Built from package "05_game" item "CompPictureShape" (bind the class with
// CompPictureShape::Bind()); it needs the child "root" (the drawing root of the pieces) and the
// transition "ring_shiny". Tuning comes from the first TableGameCfg record (all zeros without
// one). The game screen calls Update every frame and feeds touches.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/Component.h"
#include "puzzle/ClearReport.h"
#include "puzzle/FinishTimers.h"
#include "puzzle/FlashLightShow.h"
#include "puzzle/GameRollType.h"
#include "puzzle/GameState.h"
#include "puzzle/PiecePools.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/ShapeBase.h"
#include "tables/TableGameCfg.h"
#include "tables/TableLevel.h"
#include "ui/IUICompBase.h"

class CompPictureShape : public gui::Component, public IUICompBase, private PuzzleView {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    CompPictureShape();
    ~CompPictureShape() override;
    // Binds this class to "ui://05_game/CompPictureShape".
    static void Bind();

    void ConstructFromXML() override;
    void OnInit(UIWindow* ui) override;
    void OnShown() override;
    void OnHide() override;
    void Update(float dt, float now, int frame) override;
    void OnLanguageChange() override;

    // The card the pieces stay on however the set turns, in this component's own coordinates
    // (its box runs from (0, 0) to its size). Without one, the parent's box as it stands when a
    // level loads. Pieces are scattered within it where their place in the picture allows, and
    // the set shrinks about the picture centre while a turn or the burst would carry a piece
    // past its edge.
    void SetCard(const Rect& card) { _card = card; }
    // The card is the box of `sibling` (a node under the same parent), as both stand now.
    void SetCard(const gui::Node& sibling);

    // Loads and lays out a level; false (logged, nothing built) when its picture is missing,
    // empty or malformed.
    bool SetData(const Table::TableLevel& tableLevel, bool isGameMode, bool isGray);
    // A drag step in screen pixels; isEnd marks a drag's last step, which starts inertia.
    void SetRotationByTouch(glm::vec3 deltaPos, bool isEnd) {
        _state.SetRotationByTouch(deltaPos, isEnd);
    }
    // Turns the set; ignored unless forced or playing.
    void SetRotationByAxis(glm::vec3 axis, float angle, bool force) {
        _state.SetRotationByAxis(axis, angle, force);
    }
    void SetRollAiming(GameRollType type) { _state.SetRollAiming(type); }
    // 1 in the home view, 0 facing away.
    float GetProgress() const { return _state.GetProgress(); }
    // A touch at pos (screen pixels, y up) replays the shine from there when allowed.
    void OnTouchForShiny(glm::vec2 pos);
    // A shine from designPos (global coordinates, y down), unless one may not start now.
    void FinishShiny(glm::vec2 designPos);
    void RingShiny();

    void Reset();
    void RepairShapes(float minX, float minY, float maxX, float maxY);
    // `meshes`: per shape, the polygons' triangles made ahead (LevelPictureCache), or none.
    void CreatShape(std::vector<std::vector<int>> meshes = {});
    void CreatLogicVector3();
    void CreatStartVector3();
    // Every piece back on the drawing root (in depth order when `sort`).
    void AddShapeNode(bool sort);
    // The pieces off the drawing root, in its order / onto it, in the order given.
    std::vector<std::unique_ptr<CompShape>> TakePieces();
    void PutPieces(std::vector<std::unique_ptr<CompShape>> pieces);
    void Shake();

    PuzzleState& state() { return _state; }
    const PuzzleState& state() const { return _state; }
    glm::vec3 ZVec3() const { return _state.ZVec3(); }
    glm::vec3 XVec3() const { return _state.XVec3(); }
    bool RotationLock() const { return _state.gameState() != GameState::Gaming; }
    GameState gameState() const { return _state.gameState(); }
    bool isInertia() const { return _state.isInertia(); }
    bool shinyLock() const { return _shinyLock; }
    float realAngleLocal() const { return _state.realAngleLocal(); }
    float showAngleLocal() const { return _state.showAngleLocal(); }
    const Rect& rect() const { return _rect; }
    // The set's size on the card now: 1 unless a turn would carry a piece past the card.
    float cardFit() const { return _fit; }
    const std::string& pictureName() const { return _name; }
    // The pieces in play, in drawing order (the drawing root owns them).
    const std::vector<CompShape*>& pieces() const { return _garphList; }
    gui::Node* shapeRoot() const { return _shape_root; }
    const Table::TableGameCfg& gameCfg() const { return _state.gameCfg(); }
    void SetGameCfg(const Table::TableGameCfg& cfg) { _state.SetGameCfg(cfg); }

    const PiecePools& pools() const { return _pools; }

    FlashLightShow flashlight;

  private:
    void Turned(const glm::quat& q, bool playing, float realAngle) override;
    void FollowShownAngle(float dt) override;
    void Upright() override;
    bool FlashLight() override;
    void Burst() override { Shake(); }
    void Finished() override;
    // The card in this component's coordinates: the one set, else the parent's box.
    CompShape::Box CardBox() const;
    // How far from the picture centre a piece may come and stay on the card, in drawing-root
    // units at full size.
    double CardReach() const;
    // Shrinks the set about the picture centre, never past its own size, so every piece as
    // drawn now lies on the card.
    void FitToCard();
    void ApplyFit(float fit);

    gui::Node* _shape_root = nullptr;
    gui::Transition* _ringShiny = nullptr;
    Table::TableLevel _tableLevel;
    std::string _name;
    Rect _rect;
    std::optional<Rect> _card;
    CompShape::Box _cardBox;
    float _pictureScale = 1;
    float _fit = 1;
    std::vector<std::unique_ptr<ShapeBase>> _shapes;
    std::vector<CompShape*> _garphList;  // children of _shape_root, in its order
    PuzzleState _state{*this};
    bool _shinyLock = true;
    PiecePools _pools;
    FinishTimers _timers;
    ClearReport _clearReport;
};
