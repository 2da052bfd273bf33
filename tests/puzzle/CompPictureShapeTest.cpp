/*
 * Runs the picture puzzle without a window: a level is loaded from the fixtures, turned by drags
 * or by direct rotations, and stepped frame by frame until the finish plays and reports the clear.
 * The fixture owns one puzzle and feeds it table data, a fixed random seed and a tuning record
 * before each test body. Queued events come back through a callback that collects payloads, so a
 * test has to deliver the queue before it can judge what was reported. Timers, the event manager,
 * the table cache and the local data are shared by the whole process, which is why setup and
 * teardown both reset state. Expected positions and angles are mostly worked out from pixels, with
 * 750 pixels of drag making 90 degrees.
 */
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "core/QEventMgr.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetMessageBase.h"
#include "data/S2CClearGameResponse.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "gui/Component.h"
#include "gui/Painter.h"
#include "gui/Timers.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/GamePolygon.h"
#include "puzzle/LevelPictureCache.h"
#include "puzzle/PuzzleMath.h"
#include "puzzle/PuzzleTuning.h"
#include "support/HeadlessEngine.h"
#include "tables/DataCache.h"

namespace pm = PuzzleMath;

namespace {

// Fills in just the id and the picture address; the other fields of the row keep their defaults.
// The id matters to tests that read it back from the clear report.
Table::TableLevel Level(const char* address, int id = 1001) {
    Table::TableLevel l;
    l.ID = id;
    l.Address = address;
    return l;
}

void ExpectVec(const glm::vec3& got, const glm::vec3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// Runs a routine frame by frame, a millisecond apart (the table parse runs on threads).
void RunToEnd(engine::Routine r) {
    // The cap of 5000 resumes, at least five seconds, turns a parse that never finishes into a
    // failed assertion instead of a hung run.
    for (int i = 0; i < 5000 && !r.Done(); ++i) {
        r.Resume();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(r.Done());
}

testsupport::HeadlessEngine::Options Assets() {
    testsupport::HeadlessEngine::Options o;
    o.assets = std::string(TESSA_TEST_FIXTURES) + "/puzzle";
    return o;
}

// Each test gets a fresh fixture, but the singletons behind it live on, so whatever SetUp
// registers or loads is undone in TearDown.
class CompPictureShapeTest : public ::testing::Test {
  protected:
    CompPictureShapeTest() : eng(Assets()) {}
    void SetUp() override {
        LocalData::Reset();
        RunToEnd(Table::DataCache::Init("data/"));
        // A fixed seed makes the random start view and depths repeat from run to run; some tests
        // depend on it, such as the one needing a start view more than 30 degrees away.
        engine::Random::Seed(7);
        gui::Timers::Clear();
        // The child named "root" has to be in place before ConstructFromXML runs, since no layout
        // file supplies it here.
        auto root = std::make_unique<gui::Component>();
        root->SetName("root");
        puzzle.AddChild(std::move(root));
        // A one-item transition that tweens alpha to 1 over a duration of 1, added by hand under
        // the name "ring_shiny" before construction.
        gui::TransitionDef ring;
        ring.name = "ring_shiny";
        ring.items.push_back({});
        ring.items.back().duration = 1;
        ring.items.back().tween = true;
        ring.items.back().prop = gui::TweenProp::Alpha;
        ring.items.back().to[0] = 1;
        puzzle.AddTransition(ring);
        puzzle.SetSize(600, 600);
        puzzle.ConstructFromXML();
        puzzle.SetGameCfg(PuzzleTuning());
        // The subscription is registered under this fixture's address and its lambda captures the
        // same pointer. TearDown must therefore remove it before the fixture is destroyed, or a
        // later event would call into a dead object.
        QCore::QEventMgr::I().addEvent(
            "NetClearGame", this,
            QCore::QEventCallback1(QCore::QCallbackKey{this, "clear"},
                                   [this](const std::any& payload) { clears.push_back(payload); }));
    }
    void TearDown() override {
        QCore::QEventMgr::I().removeEvent(this);
        gui::Timers::Clear();
        Table::DataCache::Clear();
        LocalData::Reset();
    }

    // One frame of the game screen: the puzzle's step, then the toolkit's timers.
    void Frame(float dt) {
        puzzle.Update(dt, 0, 0);
        gui::Timers::Update(dt);
    }
    // A set in play whose normal is forward and x-axis right, its pieces turned with it.
    void StartAtHome(const char* address = "p/square") {
        ASSERT_TRUE(puzzle.SetData(Level(address), true, false));
        // The normal goes home first. The x-axis then lies in the picture plane, so a single
        // signed turn about forward brings it to the right without moving the normal again.
        TurnNormalHome();
        const glm::vec3 x = puzzle.XVec3();
        puzzle.SetRotationByAxis(pm::forward, pm::SignedAngle(x, pm::right, pm::forward), false);
        ASSERT_EQ(puzzle.pieces().size(), 3u);
    }
    // Turns the normal straight home through the public drag-free turn.
    void TurnNormalHome() {
        const glm::vec3 z = puzzle.ZVec3();
        // The cross product is perpendicular to both directions, so turning about it by the angle
        // between them is the shortest way home. The twist about the normal is left as it falls,
        // which is why StartAtHome needs a second turn.
        puzzle.SetRotationByAxis(glm::cross(z, pm::forward), pm::Angle(z, pm::forward), false);
    }
    // Every piece turned rigidly with the set: its laid-out position seen in the set's axes.
    void ExpectPiecesFollowTheSet() {
        // With z and x perpendicular unit vectors, z cross x completes a right-handed set of axes.
        // Dotting a turned position with these axes undoes the turn, so a rigid rotation must give
        // back the start position.
        const glm::vec3 z = puzzle.ZVec3(), x = puzzle.XVec3(), y = glm::cross(z, x);
        ASSERT_FALSE(puzzle.pieces().empty());
        for (const auto& piece : puzzle.pieces()) {
            const glm::vec3 p = piece->logicV3Pos(), s = piece->logicV3PosStart;
            // The dot products below look at the logical position alone, so the drawn x and y are
            // checked for NaN here.
            ASSERT_FALSE(std::isnan(piece->x()) || std::isnan(piece->y()));
            EXPECT_NEAR(glm::dot(p, x), s.x, 1e-2f);
            EXPECT_NEAR(glm::dot(p, y), s.y, 1e-2f);
            EXPECT_NEAR(glm::dot(p, z), s.z, 1e-2f);
        }
    }

    // Delivers the queued events, as the start of a frame does; returns the clear responses.
    std::vector<S2CClearGameResponse> ClearResponses() {
        QCore::QEventMgr::I().Update();
        std::vector<S2CClearGameResponse> out;
        for (const auto& p : clears) {
            auto rep = NetMessageBase::FromPayload<S2CClearGameResponse>(p);
            // EXPECT is used because ASSERT returns without a value, which a function returning a
            // vector can't compile.
            EXPECT_TRUE(rep.has_value());
            if (rep)
                out.push_back(*rep);
        }
        return out;
    }

    // Declared before the puzzle, so the engine is built first and destroyed last; the puzzle
    // lives entirely inside the engine's lifetime.
    testsupport::HeadlessEngine eng;
    CompPictureShape puzzle;
    std::vector<std::any> clears;
};

}  // namespace

TEST_F(CompPictureShapeTest, BuildsOnePiecePerShapeAndReusesPooledPieces) {
    // The second argument decides whether play starts: false leaves the state at None, while the
    // reload below passes true and goes to Gaming.
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), false, false));
    EXPECT_EQ(puzzle.gameState(), GameState::None);
    EXPECT_EQ(puzzle.pictureName(), "square");
    // Normalised: the content spans (0, 0) to the box size.
    EXPECT_EQ(puzzle.rect().x, 50);
    EXPECT_EQ(puzzle.rect().width, 300);
    EXPECT_EQ(puzzle.rect().height, 280);
    gui::Node* root = puzzle.shapeRoot();
    EXPECT_EQ(root->size(), glm::vec2(300, 280));
    EXPECT_FLOAT_EQ(root->scaleX(), 2.0f);  // 600 / max(300, 280)
    ASSERT_EQ(puzzle.pieces().size(), 3u);
    EXPECT_EQ(root->numChildren(), 3);
    EXPECT_EQ(puzzle.pieces()[0]->size(), glm::vec2(200, 200));
    // The first square's centre (150, 160) - (50, 60), in front of or behind the plane.
    EXPECT_EQ(puzzle.pieces()[0]->logicV3PosStart.x, 100 - 150);
    // Offsets are measured from the middle of the 300 x 280 box, (150, 140), so this piece lies at
    // (-50, -40).
    EXPECT_EQ(puzzle.pieces()[0]->logicV3PosStart.y, 100 - 140);

    // The second load needs the same kinds of pieces, so an unchanged count shows that the old
    // ones went back to the pool and were taken again. The leading slash in the address must not
    // matter.
    const int created = puzzle.pools().created();
    ASSERT_TRUE(puzzle.SetData(Level("/p/square"), true, false));
    EXPECT_EQ(puzzle.pools().created(), created);
    EXPECT_EQ(puzzle.gameState(), GameState::Gaming);
    EXPECT_EQ(root->numChildren(), 3);
}

TEST_F(CompPictureShapeTest, ThePictureBoxIsCentredInTheSquare) {
    struct Case {
        const char* address;
        glm::vec2 topLeft, bottomRight;  // of the picture box, in the 600 x 600 puzzle
    };
    // The longer side fills the 600 pixels and the other is centred. For 300 x 280 the scale is 2,
    // the height becomes 560, and the 40 pixels left over split into margins of 20.
    const Case cases[] = {
        {"p/square", {0, 20}, {600, 580}},     // 300 x 280, scaled by 2
        {"p/negative", {0, 150}, {600, 450}},  // 100 x 50, scaled by 6
        {"p/triangle", {0, 0}, {600, 600}},    // 100 x 100
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(puzzle.SetData(Level(c.address), false, false)) << c.address;
        const gui::Node* root = puzzle.shapeRoot();
        // Going through global coordinates includes the root's position and pivot as well as its
        // scale, so an error in one of them shows up here.
        auto inPuzzle = [&](glm::vec2 p) { return puzzle.GlobalToLocal(root->LocalToGlobal(p)); };
        const glm::vec2 tl = inPuzzle({0, 0}), br = inPuzzle(root->size());
        EXPECT_NEAR(tl.x, c.topLeft.x, 1e-3f) << c.address;
        EXPECT_NEAR(tl.y, c.topLeft.y, 1e-3f) << c.address;
        EXPECT_NEAR(br.x, c.bottomRight.x, 1e-3f) << c.address;
        EXPECT_NEAR(br.y, c.bottomRight.y, 1e-3f) << c.address;
    }
}

TEST_F(CompPictureShapeTest, PolygonPiecesTakeTheMeshesMadeAhead) {
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), true, false));
    for (const auto& piece : puzzle.pieces())
        EXPECT_TRUE(piece->polygonMesh().empty());  // made when first drawn
    // The cache is keyed with a leading slash while SetData is called without one, so both forms
    // must lead to the same entry.
    LevelPictureCache::SetCurrent(
        std::make_shared<LevelPictureCache>(std::vector<std::string>{"/p/square"}));
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), true, false));
    // The current cache is global, so it is dropped before later tests can pick it up. The pieces
    // must keep their meshes without it.
    LevelPictureCache::SetCurrent(nullptr);
    int polygons = 0;
    for (const auto& piece : puzzle.pieces()) {
        const auto* polygon = dynamic_cast<const GamePolygon*>(piece);
        if (!polygon)
            continue;
        ++polygons;
        EXPECT_EQ(polygon->polygonMesh(), gui::Triangulate(polygon->pointsIn));
        EXPECT_FALSE(polygon->polygonMesh().empty());
    }
    // Guards against the loop passing because no piece was a polygon; the third piece of this
    // picture is another kind.
    EXPECT_EQ(polygons, 2);
}

TEST_F(CompPictureShapeTest, ScatterKeepsPlanarOffsetsAndBoundsTheRadius) {
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), false, false));
    const glm::vec2 c(puzzle.rect().width / 2, puzzle.rect().height / 2);
    const int half = static_cast<int>(puzzle.shapeRoot()->width()) / 2;
    for (const auto& piece : puzzle.pieces()) {
        const glm::vec3 s = piece->logicV3PosStart;
        EXPECT_NEAR(s.x + c.x, piece->x(), 1e-3f);
        EXPECT_NEAR(s.y + c.y, piece->y(), 1e-3f);
        // Both bounds use the planar distance cut to a whole number. The first square, at (-50,
        // -40), is 64.03 away, so d is 64 and its radius lies between 64 and max(150, 128 - 150) =
        // 150. At d = 200 the upper bound would be 250.
        const int d = static_cast<int>(glm::length(glm::vec2(s.x, s.y)));
        const float radius = glm::length(s);
        EXPECT_GE(radius + 1e-3f, static_cast<float>(d));
        EXPECT_LE(radius, static_cast<float>(std::max(half, 2 * d - half)) + 1e-3f);
    }
}

TEST_F(CompPictureShapeTest, EveryPieceStaysOnTheCardWhateverTheTurn) {
    // p/many: pieces out to the picture's corners, which a turn carries past a tight card.
    const CompPictureShape::Rect card{-30, -30, 660, 660};
    puzzle.SetCard(card);
    // The turns add up, because the set isn't brought home between them. The diagonal axes are not
    // of unit length.
    const struct {
        glm::vec3 axis;
        float angle;
    } turns[] = {{pm::up, 90},
                 {pm::right, 60},
                 {pm::forward, 45},
                 {pm::up + pm::right, 135},
                 {pm::up + pm::left, 70},
                 {pm::forward, 100},
                 {pm::right, -150}};
    float smallest = 1;
    for (int seed : {1, 2, 3}) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(puzzle.SetData(Level("p/many"), true, false));
        for (const auto& turn : turns) {
            puzzle.SetRotationByAxis(turn.axis, turn.angle, false);
            Frame(1 / 60.0f);
            smallest = std::min(smallest, puzzle.cardFit());
            const gui::Affine toPuzzle = puzzle.shapeRoot()->LocalTransform();
            for (const auto& piece : puzzle.pieces()) {
                // The drawn box is in the root's coordinates and the card in the puzzle's, so the
                // corners go through the root's transform. Mapping just min and max is enough
                // because the root scales and shifts without rotating.
                const CompShape::Box b = piece->DrawnBox();
                const glm::vec2 lo = toPuzzle.Apply(b.min), hi = toPuzzle.Apply(b.max);
                EXPECT_GE(lo.x, card.x - 1e-3f);
                EXPECT_GE(lo.y, card.y - 1e-3f);
                EXPECT_LE(hi.x, card.x + card.width + 1e-3f);
                EXPECT_LE(hi.y, card.y + card.height + 1e-3f);
            }
        }
    }
    EXPECT_LT(smallest, 1.0f);  // some turn needed the set to shrink
    // Home and upright, the picture is at its own size again.
    TurnNormalHome();
    puzzle.SetRotationByAxis(pm::forward, pm::SignedAngle(puzzle.XVec3(), pm::right, pm::forward),
                             false);
    Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(puzzle.cardFit(), 1.0f);
}

TEST_F(CompPictureShapeTest, MalformedOrMissingPicturesBuildNothing) {
    testsupport::ExpectError("data/p/huge: \"x\" = 3000000000.000000 is beyond");
    testsupport::ExpectError("data/p/malformed: \"y\" is not a finite number");
    testsupport::ExpectError("level picture missing or empty: data/p/none");
    // p/huge: a corner beyond int range, which the depth scatter would convert to int.
    for (const char* address : {"p/none", "p/malformed", "p/huge"}) {
        // A failed load must return false and leave neither pieces nor children behind. Each
        // address is tried on the same puzzle, so one failure must not upset the next.
        EXPECT_FALSE(puzzle.SetData(Level(address), true, false)) << address;
        EXPECT_TRUE(puzzle.pieces().empty());
        EXPECT_EQ(puzzle.shapeRoot()->numChildren(), 0);
    }
}

TEST_F(CompPictureShapeTest, DragAxesAndTheTurnOfA750PixelDrag) {
    StartAtHome();
    puzzle.SetRotationByTouch({750, 0, 0}, false);  // horizontal: about the vertical axis
    ExpectVec(puzzle.ZVec3(), pm::right);
    // A normal 90 degrees away from forward reads as a progress of one half.
    EXPECT_NEAR(puzzle.GetProgress(), 0.5f, 1e-5f);
    ExpectPiecesFollowTheSet();
    StartAtHome();
    puzzle.SetRotationByTouch({0, 750, 0}, false);  // vertical: about the horizontal axis
    // A positive y drag turns about the positive x-axis, which takes forward to (0, -1, 0) and
    // leaves the x-axis where it was.
    ExpectVec(puzzle.ZVec3(), {0, -1, 0});
    ExpectVec(puzzle.XVec3(), pm::right);
    ExpectPiecesFollowTheSet();
    StartAtHome();
    // The second argument asks for coasting, but a drag of zero length has nothing to carry on, so
    // it must not start.
    puzzle.SetRotationByTouch({0, 0, 0}, true);  // nothing
    ExpectVec(puzzle.ZVec3(), pm::forward);
    EXPECT_FALSE(puzzle.isInertia());
}

TEST_F(CompPictureShapeTest, RollLocks) {
    StartAtHome();
    puzzle.SetRollAiming(GameRollType::Level1);
    puzzle.SetRotationByTouch({0, 300, 0}, false);  // no horizontal part: no turn
    ExpectVec(puzzle.ZVec3(), pm::forward);
    puzzle.SetRotationByTouch({-750, 20, 0}, false);  // about the vertical axis only
    // The lock drops the vertical part from the axis but not from the amount: the whole drag
    // length of 750.27 pixels counts, giving 90.03 degrees.
    const float turn = glm::length(glm::vec2(-750, 20)) / 750 * 90;
    ExpectVec(puzzle.ZVec3(), pm::AngleAxis(turn, -pm::up) * pm::forward);
    ExpectPiecesFollowTheSet();

    StartAtHome();
    puzzle.SetRollAiming(GameRollType::Level2);
    // Unlocked, a drag (dx, dy) turns about the axis (dy, dx, 0), here (-300, 10, 0). Level2 holds
    // the axis to the diagonal and takes its sign from the larger part, giving (-1, -1, 0) and
    // about 36 degrees.
    puzzle.SetRotationByTouch({10, -300, 0}, false);  // dominant x of the axis is -300
    const float angle = glm::length(glm::vec2(10, -300)) / 750 * 90;
    ExpectVec(puzzle.ZVec3(), pm::AngleAxis(angle, {-1, -1, 0}) * pm::forward);
    ExpectPiecesFollowTheSet();
}

// Under this lock a drag can't tilt the set, so a tilted start view could never be brought home.
// Five loads are tried because the view is random, and each must also start away from the
// solution.
TEST_F(CompPictureShapeTest, StartViewUnderLevel1TurnsOnlyAboutUp) {
    puzzle.SetRollAiming(GameRollType::Level1);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(puzzle.SetData(Level("p/square"), true, false));
        EXPECT_NEAR(puzzle.ZVec3().y, 0, 1e-5f);
        EXPECT_NEAR(puzzle.XVec3().y, 0, 1e-5f);
        const float a = pm::Angle(puzzle.ZVec3(), pm::forward);
        EXPECT_GT(a, 0.5f);
    }
}

TEST_F(CompPictureShapeTest, InertiaShrinksEachFrameAndEndsAtOnePixel) {
    StartAtHome();
    puzzle.SetRotationByTouch({30, 0, 0}, true);
    EXPECT_TRUE(puzzle.isInertia());
    int frames = 0;
    while (puzzle.isInertia() && frames < 100) {
        // Frames of 0.01 s keep the whole run far below the 0.2 s of rest that starts the finish,
        // which would turn the set by itself.
        Frame(0.01f);
        ++frames;
    }
    // Steps of 30, then 15, 7.5, 3.75, 1.875 and a last one of 0.9375 pixels.
    EXPECT_EQ(frames, 5);
    const float pixels = 30 + 15 + 7.5f + 3.75f + 1.875f + 0.9375f;
    // The first step is applied by the drag call itself and the other five by frames. Together
    // they make 59.0625 pixels, or 7.0875 degrees.
    EXPECT_NEAR(pm::Angle(puzzle.ZVec3(), pm::forward), pixels / 750 * 90, 1e-3f);
    const glm::vec3 rest = puzzle.ZVec3();
    Frame(0.01f);
    ExpectVec(puzzle.ZVec3(), rest);
    ExpectPiecesFollowTheSet();

    // A zero step does not stop the coasting.
    puzzle.SetRotationByTouch({30, 0, 0}, true);
    puzzle.SetRotationByTouch({0, 0, 0}, true);
    EXPECT_TRUE(puzzle.isInertia());
}

TEST_F(CompPictureShapeTest, ClearStartsAtRestInsideTheAngleNeverWhileCoasting) {
    StartAtHome();
    Table::TableGameCfg cfg = PuzzleTuning();
    cfg.RotationalInertia = 0.9f;
    cfg.UnitAngle = 1;  // coasting stays well inside the clear angle
    puzzle.SetGameCfg(cfg);
    puzzle.SetRotationByTouch({20, 0, 0}, true);
    int coasting = 0;
    // At a factor of 0.9, 20 pixels take 29 frames to drop below one, about 1.45 s. That is far
    // more than 0.2 s inside the angle, so a state still at Gaming shows that coasting holds the
    // finish back.
    while (puzzle.isInertia()) {
        EXPECT_EQ(puzzle.gameState(), GameState::Gaming);
        Frame(0.05f);
        ++coasting;
    }
    EXPECT_GT(coasting * 0.05f, 0.2f);
    // The frame whose step ended the coast already counted as inside: no more waiting.
    EXPECT_EQ(puzzle.gameState(), GameState::RotateToZ);

    // Lined up at rest: more than 0.2 s inside the angle starts the finish.
    StartAtHome();
    // The normal tuning has to be back before the drag, or 50 pixels would not make 6 degrees. Two
    // frames then add up to 0.14 s, and the third passes the limit at 0.21 s.
    puzzle.SetGameCfg(PuzzleTuning());
    puzzle.SetRotationByTouch({50, 0, 0}, false);  // 6 degrees off
    Frame(0.07f);
    Frame(0.07f);
    EXPECT_EQ(puzzle.gameState(), GameState::Gaming);
    Frame(0.07f);
    EXPECT_EQ(puzzle.gameState(), GameState::RotateToZ);

    // Leaving the angle starts the count again.
    StartAtHome();
    puzzle.SetRotationByTouch({50, 0, 0}, false);
    Frame(0.15f);
    // This drag takes the set from 6 to 54 degrees and the next one brings it back. Had the count
    // merely paused outside, the two inside frames would make 0.30 s and start the finish.
    puzzle.SetRotationByTouch({400, 0, 0}, false);
    Frame(0.15f);
    puzzle.SetRotationByTouch({-400, 0, 0}, false);
    Frame(0.15f);
    EXPECT_EQ(puzzle.gameState(), GameState::Gaming);
}

TEST_F(CompPictureShapeTest, ShownAngleFollowsByOneStepPerPiece) {
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), true, false));
    const float real = puzzle.realAngleLocal();
    const float start = puzzle.showAngleLocal();
    // One frame moves the shown angle by 27 degrees in all, so a gap of more than 30 makes sure
    // that it doesn't reach the real angle and stop short.
    ASSERT_GT(std::fabs(real - start), 30.0f);  // seed 7 turns the picture well away
    Frame(0.1f);                                // 3 pieces x 90 deg/s x 0.1 s
    const float step = (real > start ? 9.0f : -9.0f);
    // The pieces share one shown angle and each moves it by 9 degrees in turn. The first is drawn
    // 9 degrees on, the second 18 and the third 27.
    EXPECT_NEAR(puzzle.showAngleLocal(), start + 3 * step, 1e-3f);
    for (size_t i = 0; i < puzzle.pieces().size(); ++i)
        EXPECT_NEAR(puzzle.pieces()[i]->rotation(), -(start + (i + 1) * step), 1e-3f);
}

TEST_F(CompPictureShapeTest, FinishRunsFrameByFrameToOneClearReport) {
    ASSERT_TRUE(puzzle.SetData(Level("p/square", 1002), true, false));
    // Time is counted from SetData, so the clock is moved after it. The 42.7 s must come out as
    // 42, cut rather than rounded.
    engine::Clock::Advance(std::chrono::milliseconds(42'700));  // whole seconds are reported
    int flashes = 0;
    // Answering at once lets the sequence go on within the same frame, so no later frame has to
    // supply the end of the flash.
    puzzle.flashlight = [&](QCore::QEventCallback0 done) {
        ++flashes;
        done();
    };
    TurnNormalHome();
    // The normal is 5 degrees off and the twist of the start view remains, so both the turn to z
    // and the turn to x have work to do.
    puzzle.SetRotationByAxis(pm::right, 5, false);  // 5 degrees off, at rest
    std::vector<GameState> seen{puzzle.gameState()};
    for (int i = 0; i < 400 && puzzle.gameState() != GameState::Ended; ++i) {
        Frame(1 / 60.0f);
        if (seen.back() != puzzle.gameState())
            seen.push_back(puzzle.gameState());
        // Three states seen means that the wait after the z turn has just begun. By then the
        // normal must be exactly home, because the x turn that follows is about that normal.
        if (puzzle.gameState() == GameState::RotateToXWait && seen.size() == 3)
            ExpectVec(puzzle.ZVec3(), pm::forward, 1e-4f);
        if (puzzle.gameState() == GameState::Shaking) {
            EXPECT_TRUE(puzzle.shinyLock());
            // ClearResponses delivers the queue first, so an empty list means that nothing was
            // even waiting to be sent during the burst.
            EXPECT_TRUE(ClearResponses().empty());
        }
    }
    // FlashLightShowing passes inside its frame (the callback answers at once).
    const std::vector<GameState> want{
        GameState::Gaming,    GameState::RotateToZ,  GameState::RotateToXWait,
        GameState::RotateToX, GameState::FlashLight, GameState::Shake,
        GameState::Shaking,   GameState::Shiny,      GameState::Ended};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(flashes, 1);
    EXPECT_NEAR(pm::Angle(puzzle.XVec3(), pm::right), 0, 1.0f);
    auto responses = ClearResponses();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].levelId, 1002);
    EXPECT_EQ(responses[0].result, 0);
    EXPECT_EQ(responses[0].time, 42);
    EXPECT_TRUE(LocalData::GetComp<CompLevel>().IsLevelClear(1002));
    const glm::vec2 c(puzzle.rect().width / 2, puzzle.rect().height / 2);
    for (const auto& piece : puzzle.pieces()) {
        // Back in the flat picture (the burst keeps each piece's depth for the drawing order).
        EXPECT_NEAR(piece->x(), c.x + piece->logicV3PosStart.x, 1e-3f);
        EXPECT_NEAR(piece->y(), c.y + piece->logicV3PosStart.y, 1e-3f);
        EXPECT_NEAR(piece->rotation(), -puzzle.realAngleLocal(), 1e-4f);
        EXPECT_TRUE(piece->isShining());
    }
    // Two more seconds let the remaining timers run out; they must neither send a second report
    // nor leave Ended.
    for (int i = 0; i < 120; ++i) Frame(1 / 60.0f);
    EXPECT_EQ(ClearResponses().size(), 1u);
    EXPECT_EQ(puzzle.gameState(), GameState::Ended);
    EXPECT_TRUE(puzzle.RotationLock());
}

TEST_F(CompPictureShapeTest, PiecesShadeWithTheTiltAndTheFinishedPictureHasItsOwnColours) {
    StartAtHome();
    auto expectShade = [&](float shade) {
        for (const auto& piece : puzzle.pieces()) {
            const gui::Color& f = piece->fillColor();
            // The shade multiplies the fill and is capped at 1 per channel, since a shade above 1
            // could overflow a bright colour. Alpha stays as it was.
            EXPECT_FLOAT_EQ(piece->color().r, std::min(1.0f, f.r * shade));
            EXPECT_FLOAT_EQ(piece->color().g, std::min(1.0f, f.g * shade));
            EXPECT_FLOAT_EQ(piece->color().b, std::min(1.0f, f.b * shade));
            EXPECT_EQ(piece->color().a, f.a);
        }
    };
    puzzle.SetRotationByTouch({300, 0, 0}, false);
    const float shade = puzzle.state().Shade();
    // Makes sure that the 36-degree tilt really darkens the pieces; with a shade near 1 the
    // comparison below would prove little.
    ASSERT_LT(shade, 0.99f);
    expectShade(shade);
    TurnNormalHome();
    while (puzzle.gameState() != GameState::Shaking) Frame(1 / 60.0f);
    for (const auto& piece : puzzle.pieces()) {
        EXPECT_EQ(piece->color().r, piece->fillColor().r);
        EXPECT_EQ(piece->color().g, piece->fillColor().g);
        EXPECT_EQ(piece->color().b, piece->fillColor().b);
    }
}

TEST_F(CompPictureShapeTest, HomeTurnConvergesWithTheNormalInTheYZPlane) {
    StartAtHome();
    // Six degrees about x leaves the normal at about (0, -0.105, 0.995). Its x part is zero, an
    // edge case that the homing turn has to get through.
    puzzle.SetRotationByTouch({0, 50, 0}, false);  // about x only: normal (0, -s, c)
    ASSERT_NEAR(puzzle.ZVec3().x, 0, 1e-6f);
    // Sixty frames are one second, which has to cover the 0.2 s of rest as well as the turn home.
    for (int i = 0; i < 60 && puzzle.gameState() != GameState::RotateToXWait; ++i) Frame(1 / 60.0f);
    EXPECT_EQ(puzzle.gameState(), GameState::RotateToXWait);
    ExpectVec(puzzle.ZVec3(), pm::forward);
    ExpectPiecesFollowTheSet();
}

TEST_F(CompPictureShapeTest, TapsShineOnlyAfterTheLevelEnded) {
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), true, false));
    TurnNormalHome();
    while (puzzle.gameState() != GameState::Shaking) Frame(1 / 60.0f);
    // A tap during the burst must be ignored, although the picture is already solved and lined up.
    puzzle.OnTouchForShiny({10, 10});
    for (const auto& piece : puzzle.pieces()) EXPECT_FALSE(piece->isShining());
    while (puzzle.gameState() != GameState::Ended) Frame(1 / 60.0f);
    EXPECT_TRUE(puzzle.shinyLock());  // the closing shine runs
    for (int i = 0; i < 120; ++i) Frame(1 / 60.0f);
    EXPECT_FALSE(puzzle.shinyLock());
    puzzle.OnTouchForShiny({10, 10});
    EXPECT_TRUE(puzzle.shinyLock());
    puzzle.OnTouchForShiny({500, 500});  // one shine at a time
    // The taps and their shines come after the clear was reported and must not report it again.
    EXPECT_EQ(ClearResponses().size(), 1u);
}

TEST_F(CompPictureShapeTest, RestartDuringTheBurstDoesNotFinishTheNewLevel) {
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), true, false));
    TurnNormalHome();
    while (puzzle.gameState() != GameState::Shaking) Frame(1 / 60.0f);
    // Loading again in the middle of the burst reuses pieces that are still moving. Their pending
    // work must not carry the new level to its end during the 200 frames below.
    ASSERT_TRUE(puzzle.SetData(Level("p/square"), true, false));
    for (int i = 0; i < 200; ++i) Frame(1 / 60.0f);
    EXPECT_TRUE(ClearResponses().empty());
    EXPECT_NE(puzzle.gameState(), GameState::Shiny);
    EXPECT_NE(puzzle.gameState(), GameState::Ended);
}

// Uses its own engine instead of the fixture, because the fixture's SetUp would load the tables
// and set a tuning record.
TEST(CompPictureShapeWithoutTablesTest, AnEmptyTuningRecordNeverCrashes) {
    testsupport::HeadlessEngine eng(Assets());
    eng.ExpectError("table not loaded: TableGameCfg");
    // Tables loaded by an earlier test would otherwise still be there, and the empty record would
    // not be reached.
    Table::DataCache::Clear();
    CompPictureShape puzzle;
    auto root = std::make_unique<gui::Component>();
    root->SetName("root");
    puzzle.AddChild(std::move(root));
    puzzle.SetSize(300, 300);
    puzzle.ConstructFromXML();
    EXPECT_EQ(puzzle.gameCfg().UnitAngle, 0);
    ASSERT_TRUE(puzzle.SetData(Level("p/triangle"), true, false));
    // With a unit angle of 0, a diagonal drag with coasting takes the turning code through its
    // zero cases, where a bad division would show as NaN in the progress.
    puzzle.SetRotationByTouch({100, 40, 0}, true);
    for (int i = 0; i < 30; ++i) {
        puzzle.Update(1 / 60.0f, 0, i);
        gui::Timers::Update(1 / 60.0f);
    }
    EXPECT_FALSE(std::isnan(puzzle.GetProgress()));
    // Timers are global and may still refer to the puzzle, so they are cleared while it is alive.
    gui::Timers::Clear();
}

TEST_F(CompPictureShapeTest, PiecesAreDrawnInDepthOrderAfterBigAndSmallTurns) {
    // The piece list is itself kept sorted by z, and the root's children must match it pointer for
    // pointer. Equal depths are allowed.
    auto expectDepthOrder = [this] {
        const auto& pieces = puzzle.pieces();
        const auto& children = puzzle.shapeRoot()->children();
        ASSERT_EQ(children.size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(children[i], pieces[i]);
            if (i) {
                EXPECT_LE(pieces[i - 1]->z(), pieces[i]->z());
            }
        }
    };
    ASSERT_TRUE(puzzle.SetData(Level("p/many"), true, false));  // the start view: big turns
    ASSERT_EQ(puzzle.pieces().size(), 40u);
    expectDepthOrder();
    for (int i = 0; i < 20; ++i) {
        // Each of these drags turns the set by about 0.43 degrees, so few neighbours change
        // places. The 900-pixel drag afterwards makes 108 degrees and mixes the order thoroughly.
        puzzle.SetRotationByTouch({3, 2, 0}, false);
        expectDepthOrder();
    }
    puzzle.SetRotationByTouch({0, 900, 0}, false);
    expectDepthOrder();
}
