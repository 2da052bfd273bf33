#pragma once
// One piece of a level picture, placed in 3D. The piece keeps a logical position relative to the
// picture centre; turning the picture turns that position, and the piece is drawn at its
// orthographic projection (x, y) with the depth kept in z for the drawing order. Its pivot is
// its box centre and serves as its anchor, so its position is the centre of its box.
//
// It also plays the two finishing effects of a cleared level: the pop-out (Shake, then Update
// every frame) and the shine (Shiny, on the toolkit's one-shot timers). A piece is built by a
// subclass's SetData (GamePolygon, GameEllipse; SetShape reads a shape record of the piece's
// kind), laid out by SetLogicLength, and reused through the puzzle's pools (one per kind):
// SetData resets it fully, and effects scheduled before a reuse do nothing.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "gui/Color.h"
#include "gui/Shape.h"
#include "puzzle/IShapeCalculate.h"
#include "puzzle/ShapeBase.h"
#include "tables/TableGameCfg.h"

class CompShape : public gui::Shape, public IShapeCalculate {
  public:
    // A box in the drawing root's coordinates.
    struct Box {
        glm::vec2 min{0, 0}, max{0, 0};
    };

    CompShape();

    // The kind of shape record the piece draws.
    virtual ShapeType shapeType() const = 0;
    // Builds the piece from a record of its kind; `mesh`: a polygon's triangles when they were
    // made ahead (empty: made on first draw).
    virtual void SetShape(const ShapeBase& shape, std::vector<int> mesh) = 0;
    // Common reset of the subclasses' SetData.
    void SetData(const gui::Color& fillColor);
    // Puts the piece on a sphere of radius |logicLength| around `offset` (the picture centre in
    // the drawing root), in front of the plane for a positive length, behind it for a negative
    // one, or in the plane when the length is shorter than its planar distance.
    void SetLogicLength(double logicLength, glm::vec2 offset);
    void SetRotationByQuat(const glm::quat& q);
    void SetRotationByAxis(const glm::vec3& axis, float angle);
    void SetRotationInLocal(float angle);
    double DistanceTarget(glm::vec2 target) const;
    // Back in the flat picture at depth 0.
    void ResetPosiont();
    // Starts the pop-out; returns this piece's extra hold time.
    float Shake(const Table::TableGameCfg& cfg);
    // Schedules the shine from `start` (global coordinates); returns the delay until it lights.
    float Shiny(const Table::TableGameCfg& cfg, glm::vec2 start);
    // Advances the pop-out.
    void Update(float dt);
    // Draws the fill colour times `brightness` (each channel at most 1, alpha kept).
    void SetShade(float brightness);
    // What the piece covers in the drawing root as drawn now, turned in its plane.
    virtual Box DrawnBox() const = 0;

    glm::vec3 logicV3Pos() const { return _logicV3Pos; }
    glm::vec3 logicV3PosStart;
    bool isShaking() const { return _isShaking; }
    bool isShining() const { return _isShining; }
    const gui::Color& fillColor() const { return _fillColor; }

  private:
    void Brighten(unsigned token, float brightness, float time);

    glm::vec3 _logicV3Pos{0, 0, 0};
    gui::Color _fillColor;
    glm::vec2 _offset{0, 0};
    bool _isShaking = false;
    float _shakingRate = 0.2f;
    float _shakingTime = 0;
    float _shakingTimeMax = 0;
    float _shakingTimeEnd = 0;
    float _shakingTimeRate = 0;
    bool _isShining = false;
    // Changes on every SetData, so that timers of an earlier use leave the piece alone.
    unsigned _useToken = 0;
};
