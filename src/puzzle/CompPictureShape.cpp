#include "puzzle/CompPictureShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "audio/BGMControllor.h"
#include "core/QLog.h"
#include "data/NetUtils.h"
#include "engine/Screen.h"
#include "gui/Package.h"
#include "gui/Timers.h"
#include "gui/Transition.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/PuzzleMath.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/ShapeEllipse.h"
#include "puzzle/ShapePolygon.h"
#include "tables/DataCache.h"
#include "tables/GameCfg.h"

namespace pm = PuzzleMath;

std::deque<std::unique_ptr<GameEllipse>> CompPictureShape::_ellipsePool;
std::deque<std::unique_ptr<GamePolygon>> CompPictureShape::_polygonPool;
int CompPictureShape::createdPieces = 0;

namespace {

constexpr float kClearRestTime = 0.2f;  // seconds inside the clear angle before the finish

template <class T>
std::unique_ptr<T> TakeFromPool(std::deque<std::unique_ptr<T>>& pool) {
    if (pool.empty()) {
        ++CompPictureShape::createdPieces;
        return std::make_unique<T>();
    }
    std::unique_ptr<T> piece = std::move(pool.front());
    pool.pop_front();
    return piece;
}

// A drag step turns the set a little, so the depth order mostly survives it: an insertion sort
// is close to linear then. Gives up (false, the list still a permutation) after a few moves per
// piece, which a big turn needs.
bool SortByDepthNearlySorted(std::vector<std::unique_ptr<CompShape>>& list) {
    const size_t budget = 4 * list.size();
    size_t moves = 0;
    for (size_t i = 1; i < list.size(); ++i) {
        std::unique_ptr<CompShape> key = std::move(list[i]);
        const float z = key->z();
        size_t j = i;
        for (; j > 0 && list[j - 1]->z() > z; --j) {
            list[j] = std::move(list[j - 1]);
            if (++moves > budget) {
                list[j - 1] = std::move(key);
                return false;
            }
        }
        list[j] = std::move(key);
    }
    return true;
}

}  // namespace

CompPictureShape::CompPictureShape()
    : _zVec3(pm::forward), _xVec3(pm::right), _startTime(QCore::DateTime::Now()) {}

CompPictureShape::~CompPictureShape() {
    CancelTimers();
    Reset();
}

void CompPictureShape::Bind() {
    gui::Package::SetExtension(gui::Package::GetItemURL("05_game", "CompPictureShape"),
                               [] { return std::make_unique<CompPictureShape>(); });
}

void CompPictureShape::ConstructFromXML() {
    _shape_root = GetChild("root");
    _ringShiny = GetTransition("ring_shiny");
    if (!_shape_root)
        QCore::QLog::LogError("CompPictureShape: child \"root\" missing");
    // Without a tuning record the all-zero one stays: the puzzle never holds a null.
    const auto* cfg = Table::DataCache::GetTableData<Table::TableGameCfg>(
        [](const Table::TableGameCfg&) { return true; });
    if (cfg)
        _gameCfg = *cfg;
}

void CompPictureShape::OnInit(UIWindow*) {}
void CompPictureShape::OnShown() {}
void CompPictureShape::OnHide() {}
void CompPictureShape::OnLanguageChange() {}

bool CompPictureShape::SetData(const Table::TableLevel& tableLevel, bool isGameMode, bool isGray) {
    Reset();
    _tableLevel = tableLevel;
    if (!_shape_root) {
        QCore::QLog::LogError("CompPictureShape: no drawing root, level {0} not loaded",
                              tableLevel.ID);
        return false;
    }
    LevelPictureData data = LevelPicture::Load(tableLevel.Address, isGray);
    if (!data.ok()) {
        QCore::QLog::LogError("level {0}: {1}", tableLevel.ID, data.error);
        return false;
    }
    _name = std::move(data.name);
    _rect = {data.rectX, data.rectY, data.rectWidth, data.rectHeight};
    _shapes = std::move(data.shapes);
    RepairShapes(data.minX, data.minY, data.maxX, data.maxY);
    CreatShape();
    CreatLogicVector3();
    if (isGameMode) {
        _gameState = GameState::Gaming;
        CreatStartVector3();
        _startTime = QCore::DateTime::Now();
    } else {
        _gameState = GameState::None;
    }
    return true;
}

void CompPictureShape::Reset() {
    // Timers of the previous level must not finish the next one.
    CancelTimers();
    _shinyLock = true;
    _zVec3 = pm::forward;
    _xVec3 = pm::right;
    _checkTime = 0;
    if (_shape_root)
        _shape_root->RemoveChildren();
    _shapes.clear();
    for (auto& piece : _garphList) {
        piece->RemoveFromParent();
        if (auto* e = dynamic_cast<GameEllipse*>(piece.get())) {
            piece.release();
            _ellipsePool.emplace_back(e);
        } else if (auto* p = dynamic_cast<GamePolygon*>(piece.get())) {
            piece.release();
            _polygonPool.emplace_back(p);
        }
    }
    _garphList.clear();
}

void CompPictureShape::RepairShapes(float minX, float minY, float maxX, float maxY) {
    _rect = {minX, minY, maxX - minX, maxY - minY};
    const glm::vec2 shift(minX, minY);
    for (auto& shape : _shapes) {
        if (shape->Type == ShapeType::Polygon) {
            for (glm::vec2& p : static_cast<ShapePolygon&>(*shape).Points) p -= shift;
        } else if (shape->Type == ShapeType::Ellipse) {
            static_cast<ShapeEllipse&>(*shape).Center -= shift;
        }
    }
}

void CompPictureShape::CreatShape() {
    _shape_root->SetSize(_rect.width, _rect.height);
    const float side = std::max(_rect.width, _rect.height);
    const float s = side > 0 ? width() / side : 1.0f;
    _shape_root->SetScale(s, s);
    // Centred in the square: a picture narrower than high gets equal margins left and right.
    _shape_root->SetPivot(0, 0);
    _shape_root->SetXY((width() - _rect.width * s) * 0.5f, (height() - _rect.height * s) * 0.5f);
    _garphList.reserve(_shapes.size());
    for (const auto& shape : _shapes) {
        if (shape->Type == ShapeType::Polygon) {
            auto piece = TakeFromPool(_polygonPool);
            piece->SetData(static_cast<const ShapePolygon&>(*shape).Points, shape->Fill);
            _garphList.push_back(std::move(piece));
        } else if (shape->Type == ShapeType::Ellipse) {
            const auto& e = static_cast<const ShapeEllipse&>(*shape);
            auto piece = TakeFromPool(_ellipsePool);
            piece->SetData(e.Center, e.Radius, shape->Fill);
            _garphList.push_back(std::move(piece));
        }
    }
    AddShapeNode(false);
}

void CompPictureShape::AddShapeNode(bool sort) {
    _shape_root->RemoveChildren();
    if (sort && !SortByDepthNearlySorted(_garphList))
        std::stable_sort(_garphList.begin(), _garphList.end(),
                         [](const auto& a, const auto& b) { return a->z() < b->z(); });
    // A window moved to another render layer takes only the nodes it had then: pieces from the
    // pools (or new ones) would keep drawing on the old layer, under the window or not at all.
    const std::string& layer = _shape_root->layer();
    for (auto& piece : _garphList) {
        if (piece->layer() != layer)
            piece->SetLayer(layer);
        _shape_root->AddChild(piece.get());
    }
}

void CompPictureShape::CreatLogicVector3() {
    const glm::vec2 c(_rect.width * 0.5f, _rect.height * 0.5f);
    const int half = static_cast<int>(_shape_root->width()) / 2;
    PuzzleRandom random;
    for (auto& piece : _garphList) {
        const double r = random.NextDouble();
        const int d = static_cast<int>(piece->DistanceTarget(c));
        int hi = half;
        if (half < d)
            hi = d + random.Next(0, d - half);
        const int L = random.Next(d, hi);
        piece->SetLogicLength(L * pm::Sign(r - 0.5), c);
    }
}

void CompPictureShape::CreatStartVector3() {
    PuzzleRandom random;
    SetRotationByAxis(pm::forward, static_cast<float>(random.NextDouble() * 360), false);
    const float f2 = static_cast<float>(random.NextDouble());
    SetRotationByAxis(pm::up + pm::right * f2, static_cast<float>(30 + random.Next(0, 120)), false);
    const float f3 = static_cast<float>(random.NextDouble());
    SetRotationByAxis(pm::up + pm::left * f3, static_cast<float>(30 + random.Next(0, 120)), false);
}

void CompPictureShape::SetRotationByTouch(glm::vec3 deltaPos, bool isEnd) {
    const float len = glm::length(deltaPos);
    if (len == 0)
        return;
    const glm::vec3 axis(deltaPos.y, deltaPos.x, deltaPos.z);
    const float angle = len / static_cast<float>(Table::GameCfg::SCREEN_WIDTH) * _gameCfg.UnitAngle;
    SetRotationByAxis(axis, angle, false);
    if (isEnd) {
        _isInertia = len > 1;
        _deltaPos = deltaPos * _gameCfg.RotationalInertia;
    }
}

glm::vec3 CompPictureShape::LockAxis(glm::vec3 axis) const {
    switch (_lockRollType) {
        case GameRollType::Level1:
            return {0, pm::Sign(axis.y), 0};
        case GameRollType::Level2: {
            const float v = std::fabs(axis.x) > std::fabs(axis.y) ? axis.x : axis.y;
            return {pm::Sign(v), pm::Sign(v), 0};
        }
        case GameRollType::Level0:
            break;
    }
    return axis;
}

void CompPictureShape::SetRotationByAxis(glm::vec3 axis, float angle, bool force) {
    if (!force && _gameState != GameState::Gaming)
        return;
    const glm::quat q = pm::AngleAxis(angle, LockAxis(axis));
    _zVec3 = q * _zVec3;
    _xVec3 = q * _xVec3;
    const glm::vec3 p = pm::ProjectOnPlane(_xVec3, pm::forward);
    if (glm::length(p) > 0.01f)
        _realAngleLocal = pm::SignedAngle(p, pm::right, pm::forward);
    if (_realAngleLocal > 180) {
        _realAngleLocal -= 360;
    } else if (_realAngleLocal < -180) {
        _realAngleLocal += 360;
    }
    while (_showAngleLocal - _realAngleLocal > 180) _showAngleLocal -= 360;
    while (_showAngleLocal - _realAngleLocal < -180) _showAngleLocal += 360;
    const bool playing = _gameState == GameState::Gaming;
    for (auto& piece : _garphList) {
        if (!playing)
            piece->SetRotationInLocal(-_realAngleLocal);
        piece->SetRotationByQuat(q);
    }
    AddShapeNode(true);
}

float CompPictureShape::GetProgress() const {
    return 1 - pm::Angle(_zVec3, pm::forward) / 180;
}

float CompPictureShape::CalShowAngle(float dt) {
    const float step = _gameCfg.RotateCheckAngle * dt;
    const float diff = _realAngleLocal - _showAngleLocal;
    if (diff > step) {
        _showAngleLocal += step;
    } else if (diff < -step) {
        _showAngleLocal -= step;
    } else {
        _showAngleLocal = _realAngleLocal;
    }
    return _showAngleLocal;
}

void CompPictureShape::CheckClear(float dt) {
    const float a = pm::Angle(_zVec3, pm::forward);
    if (a < std::fabs(_gameCfg.ClearedCheckAngle)) {
        _checkTime += dt;
        if (_checkTime > kClearRestTime && !_isInertia) {
            _lockRollType = GameRollType::Level0;
            _gameState = GameState::RotateToZ;
        }
    } else {
        _checkTime = 0;
    }
}

void CompPictureShape::RotateToZ() {
    const glm::vec3 c = glm::cross(_zVec3, pm::forward);
    // With the normal in the y-z plane the cross product lies on the x-axis and has no y part
    // to divide by: turn about the x-axis then.
    const glm::vec3 n = std::fabs(c.y) > 1e-6f ? c / c.y : pm::right;
    float a = pm::SignedAngle(_zVec3, pm::forward, n);
    if (std::fabs(a) < _gameCfg.ClearedAngleSpeed) {
        _gameState = GameState::RotateToXWait;
        _resetLeftTime = _gameCfg.RestTime;
    } else {
        a = _gameCfg.ClearedAngleSpeed * pm::Sign(a);
    }
    SetRotationByAxis(n, a, true);
}

void CompPictureShape::RotateToX(float dt) {
    float a = pm::SignedAngle(_xVec3, pm::right, pm::forward);
    if (a < -180) {
        a += 360;
    } else if (a > 180) {
        a -= 360;
    }
    const float left = _resetLeftTime;
    _resetLeftTime = left - dt;
    if (std::fabs(a) < 1 || left - dt <= 0) {
        _gameState = GameState::FlashLight;
        BGMControllor::Sound("music/end");
    } else {
        a = a * dt / left;
    }
    SetRotationByAxis(pm::forward, a, true);
}

void CompPictureShape::Shake() {
    float hold = 0;
    for (auto& piece : _garphList) {
        piece->ResetPosiont();
        hold = std::max(hold, piece->Shake(_gameCfg));
    }
    _gameState = GameState::Shaking;
    _burstTimer = gui::Timers::CallLater(hold + _gameCfg.ShakeTime + _gameCfg.ShakeEndTime, [this] {
        _burstTimer = 0;
        _shinyLock = false;
        _gameState = GameState::Shiny;
    });
}

void CompPictureShape::FinishShiny(glm::vec2 designPos) {
    if (_shinyLock)
        return;
    const glm::vec2 local = _shape_root->GlobalToLocal(designPos);
    QCore::QLog::Log("shiny start ({0}, {1}) level {2}", local.x, local.y, _tableLevel.ID);
    float delay = 0;
    for (auto& piece : _garphList) delay = std::max(delay, piece->Shiny(_gameCfg, designPos));
    _shinyLock = true;
    _shineTimer = gui::Timers::CallLater(delay + _gameCfg.ShinyTime, [this] {
        _shineTimer = 0;
        if (_gameState > GameState::Shaking)
            _shinyLock = false;
    });
}

void CompPictureShape::OnTouchForShiny(glm::vec2 pos) {
    const float screenHeight = static_cast<float>(engine::Screen::height());
    FinishShiny({pos.x, screenHeight - pos.y});
}

void CompPictureShape::RingShiny() {
    if (_ringShiny)
        _ringShiny->Play();
}

void CompPictureShape::Update(float dt, float, int) {
    for (auto& piece : _garphList) piece->Update(dt);
    StepState(dt);
}

void CompPictureShape::StepState(float dt) {
    switch (_gameState) {
        case GameState::Gaming:
            for (auto& piece : _garphList) piece->SetRotationInLocal(-CalShowAngle(dt));
            if (_isInertia)
                SetRotationByTouch(_deltaPos, true);
            CheckClear(dt);
            break;
        case GameState::RotateToZ:
            RotateToZ();
            _z2xWaitTime = 0;
            break;
        case GameState::RotateToXWait:
            _z2xWaitTime += dt;
            if (_z2xWaitTime > _gameCfg.Z2XWaitTime)
                _gameState = GameState::RotateToX;
            break;
        case GameState::RotateToX:
            RotateToX(dt);
            break;
        case GameState::FlashLight:
            if (flashlight) {
                _gameState = GameState::FlashLightShowing;
                flashlight(QCore::QEventCallback0(QCore::QCallbackKey{this, "flashlight"},
                                                  [this] { _gameState = GameState::Shake; }));
            } else {
                _gameState = GameState::Shake;
            }
            break;
        case GameState::Shake:
            Shake();
            RingShiny();
            break;
        case GameState::Shiny: {
            _gameState = GameState::Ended;
            const glm::vec2 origin = _shape_root->LocalToGlobal({0, 0});
            FinishShiny(origin + glm::vec2(_tableLevel.ShinyX, _tableLevel.ShinyY));
            ReportClear();
            break;
        }
        case GameState::None:
        case GameState::FlashLightShowing:
        case GameState::Shaking:
        case GameState::Ended:
            break;
    }
}

void CompPictureShape::ReportClear() {
    const int seconds = static_cast<int>((QCore::DateTime::Now() - _startTime).TotalSeconds());
    NetUtils::ClearGameLevel(_tableLevel.ID, seconds);
}

void CompPictureShape::CancelTimers() {
    if (_burstTimer)
        gui::Timers::Cancel(_burstTimer);
    if (_shineTimer)
        gui::Timers::Cancel(_shineTimer);
    _burstTimer = _shineTimer = 0;
}
