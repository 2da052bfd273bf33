#include "puzzle/CompPictureShape.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <limits>

#include "audio/BGMControllor.h"
#include "core/QLog.h"
#include "engine/Screen.h"
#include "gui/Package.h"
#include "gui/Transition.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/LevelPictureCache.h"
#include "puzzle/PuzzleMath.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/ShapeEllipse.h"
#include "puzzle/ShapePolygon.h"
#include "tables/DataCache.h"

namespace pm = PuzzleMath;

namespace {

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

constexpr float kCardInset = 4;  // own units

}  // namespace

CompPictureShape::CompPictureShape() = default;

CompPictureShape::~CompPictureShape() {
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
        _state.SetGameCfg(*cfg);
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
    const auto cache = LevelPictureCache::Current();
    CreatShape(cache ? cache->Meshes(tableLevel.Address) : std::vector<std::vector<int>>{});
    CreatLogicVector3();
    _state.Start(isGameMode);
    if (isGameMode) {
        CreatStartVector3();
        _clearReport.Start();
    }
    return true;
}

void CompPictureShape::Reset() {
    // Timers of the previous level must not finish the next one.
    _timers.Cancel();
    _shinyLock = true;
    _state.Reset();
    _shapes.clear();
    for (std::unique_ptr<CompShape>& piece : TakePieces()) _pools.Give(std::move(piece));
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

void CompPictureShape::CreatShape(std::vector<std::vector<int>> meshes) {
    _shape_root->SetSize(_rect.width, _rect.height);
    const float side = std::max(_rect.width, _rect.height);
    _pictureScale = side > 0 ? width() / side : 1.0f;
    _shape_root->SetPivot(0, 0);
    _cardBox = CardBox();
    ApplyFit(1);
    _garphList.reserve(_shapes.size());
    // Meshes made ahead belong to this picture only when they match it shape for shape.
    const bool meshed = meshes.size() == _shapes.size();
    std::vector<std::unique_ptr<CompShape>> pieces;
    pieces.reserve(_shapes.size());
    for (size_t i = 0; i < _shapes.size(); ++i) {
        std::unique_ptr<CompShape> piece = _pools.Take(_shapes[i]->Type);
        if (!piece)
            continue;
        piece->SetShape(*_shapes[i], meshed ? std::move(meshes[i]) : std::vector<int>{});
        pieces.push_back(std::move(piece));
    }
    PutPieces(std::move(pieces));
}

std::vector<std::unique_ptr<CompShape>> CompPictureShape::TakePieces() {
    // The last first: each is then the drawing root's last child, found and taken at once.
    std::vector<std::unique_ptr<CompShape>> pieces(_garphList.size());
    for (size_t i = _garphList.size(); i-- > 0;)
        pieces[i] = _garphList[i]->parent()->RemoveChild(_garphList[i]);
    _garphList.clear();
    return pieces;
}

void CompPictureShape::PutPieces(std::vector<std::unique_ptr<CompShape>> pieces) {
    // A window moved to another render layer takes only the nodes it had then: pieces from the
    // pools (or new ones) would keep drawing on the old layer, under the window or not at all.
    const std::string& layer = _shape_root->layer();
    for (auto& piece : pieces) {
        if (piece->layer() != layer)
            piece->SetLayer(layer);
        _garphList.push_back(piece.get());
        _shape_root->AddChild(std::move(piece));
    }
}

void CompPictureShape::AddShapeNode(bool sort) {
    std::vector<std::unique_ptr<CompShape>> pieces = TakePieces();
    if (sort && !SortByDepthNearlySorted(pieces))
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const auto& a, const auto& b) { return a->z() < b->z(); });
    PutPieces(std::move(pieces));
}

void CompPictureShape::CreatLogicVector3() {
    const glm::vec2 c(_rect.width * 0.5f, _rect.height * 0.5f);
    const int half = static_cast<int>(_shape_root->width()) / 2;
    const double reach = CardReach();
    PuzzleRandom random;
    for (auto& piece : _garphList) {
        const double r = random.NextDouble();
        const int d = static_cast<int>(piece->DistanceTarget(c));
        int hi = half;
        if (half < d)
            hi = d + random.Next(0, d - half);
        int L = random.Next(d, hi);
        // However the set turns, a piece never comes farther from the centre than L: keep it
        // on the card, unless its own place in the picture already reaches farther (then the
        // set shrinks to fit while it is turned so).
        const double limit = reach - 0.5 * glm::length(piece->size());
        if (L > limit)
            L = std::max(d, static_cast<int>(limit));
        piece->SetLogicLength(L * pm::Sign(r - 0.5), c);
    }
}

void CompPictureShape::SetCard(const gui::Node& sibling) {
    const gui::Affine toOwn = LocalTransform().Inverse() * sibling.LocalTransform();
    const glm::vec2 a = toOwn.Apply({0, 0}), b = toOwn.Apply(sibling.size());
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    _card = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

CompShape::Box CompPictureShape::CardBox() const {
    // Pieces keep a little off the card's edge, where they would look cut by it.
    if (_card)
        return {{_card->x + kCardInset, _card->y + kCardInset},
                {_card->x + _card->width - kCardInset, _card->y + _card->height - kCardInset}};
    const gui::Node* area = parent();
    if (!area) {
        const float inf = std::numeric_limits<float>::infinity();
        return {{-inf, -inf}, {inf, inf}};
    }
    const gui::Affine toOwn = LocalTransform().Inverse();
    const glm::vec2 a = toOwn.Apply({0, 0}), b = toOwn.Apply(area->size());
    return {glm::min(a, b), glm::max(a, b)};
}

double CompPictureShape::CardReach() const {
    if (!(_pictureScale > 0))
        return std::numeric_limits<double>::infinity();
    const glm::vec2 c = size() * 0.5f;
    const float reach = std::min(
        {c.x - _cardBox.min.x, c.y - _cardBox.min.y, _cardBox.max.x - c.x, _cardBox.max.y - c.y});
    return std::max(0.0f, reach) / _pictureScale;
}

void CompPictureShape::FitToCard() {
    if (_garphList.empty() || !(_pictureScale > 0))
        return;
    // Per side: the room from the picture centre to the card's edge over what the set needs.
    const glm::vec2 centre = size() * 0.5f;
    const glm::vec2 c(_rect.width * 0.5f, _rect.height * 0.5f);
    const float room[] = {centre.x - _cardBox.min.x, centre.y - _cardBox.min.y,
                          _cardBox.max.x - centre.x, _cardBox.max.y - centre.y};
    // A piece lies within half its box's diagonal of its centre however it is turned; only a
    // piece whose circle reaches past the card at full size needs its outline measured.
    const glm::vec2 lo = c - glm::vec2(room[0], room[1]) / _pictureScale;
    const glm::vec2 hi = c + glm::vec2(room[2], room[3]) / _pictureScale;
    CompShape::Box set{c, c};
    for (const auto& piece : _garphList) {
        const glm::vec2 at(piece->x(), piece->y());
        const float r = 0.5f * glm::length(piece->size());
        if (glm::all(glm::greaterThanEqual(at - r, lo)) && glm::all(glm::lessThanEqual(at + r, hi)))
            continue;
        const CompShape::Box b = piece->DrawnBox();
        set.min = glm::min(set.min, b.min);
        set.max = glm::max(set.max, b.max);
    }
    const float need[] = {c.x - set.min.x, c.y - set.min.y, set.max.x - c.x, set.max.y - c.y};
    float fit = 1;
    for (int i = 0; i < 4; ++i)
        if (need[i] * _pictureScale * fit > room[i])
            fit = std::max(0.0f, room[i]) / (need[i] * _pictureScale);
    ApplyFit(fit);
}

void CompPictureShape::ApplyFit(float fit) {
    _fit = fit;
    const float s = _pictureScale * fit;
    _shape_root->SetScale(s, s);
    // Centred in the square: a picture narrower than high gets equal margins left and right.
    _shape_root->SetXY(width() * 0.5f - _rect.width * 0.5f * s,
                       height() * 0.5f - _rect.height * 0.5f * s);
}

void CompPictureShape::CreatStartVector3() {
    PuzzleRandom random;
    SetRotationByAxis(pm::forward, static_cast<float>(random.NextDouble() * 360), false);
    const float f2 = static_cast<float>(random.NextDouble());
    SetRotationByAxis(pm::up + pm::right * f2, static_cast<float>(30 + random.Next(0, 120)), false);
    const float f3 = static_cast<float>(random.NextDouble());
    SetRotationByAxis(pm::up + pm::left * f3, static_cast<float>(30 + random.Next(0, 120)), false);
}

void CompPictureShape::Turned(const glm::quat& q, bool playing, float realAngle) {
    const float shade = _state.Shade();
    for (auto& piece : _garphList) {
        if (!playing)
            piece->SetRotationInLocal(-realAngle);
        piece->SetRotationByQuat(q);
        piece->SetShade(shade);
    }
    AddShapeNode(true);
    FitToCard();
}

void CompPictureShape::FollowShownAngle(float dt) {
    for (auto& piece : _garphList) piece->SetRotationInLocal(-_state.CalShowAngle(dt));
    FitToCard();
}

void CompPictureShape::Upright() {
    BGMControllor::Sound("music/end");
}

bool CompPictureShape::FlashLight() {
    if (!flashlight)
        return false;
    flashlight(QCore::QEventCallback0(QCore::QCallbackKey{this, "flashlight"},
                                      [this] { _state.FlashLightEnded(); }));
    return true;
}

void CompPictureShape::Shake() {
    const Table::TableGameCfg& cfg = _state.gameCfg();
    float hold = 0;
    for (auto& piece : _garphList) {
        piece->ResetPosiont();
        piece->SetShade(1);  // the finished picture in its own colours
        hold = std::max(hold, piece->Shake(cfg));
    }
    ApplyFit(1);  // the finished picture at its own size
    _timers.AfterBurst(hold + cfg.ShakeTime + cfg.ShakeEndTime, [this] {
        _shinyLock = false;
        _state.BurstEnded();
    });
    RingShiny();
}

void CompPictureShape::FinishShiny(glm::vec2 designPos) {
    if (_shinyLock)
        return;
    const glm::vec2 local = _shape_root->GlobalToLocal(designPos);
    QCore::QLog::Log("shiny start ({0}, {1}) level {2}", local.x, local.y, _tableLevel.ID);
    const Table::TableGameCfg& cfg = _state.gameCfg();
    float delay = 0;
    for (auto& piece : _garphList) delay = std::max(delay, piece->Shiny(cfg, designPos));
    _shinyLock = true;
    _timers.AfterShine(delay + cfg.ShinyTime, [this] {
        if (_state.gameState() > GameState::Shaking)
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
    // The burst pushes the outer pieces past the picture's edge: the card holds them too.
    if (_state.gameState() == GameState::Shaking)
        FitToCard();
    _state.Step(dt);
}

void CompPictureShape::Finished() {
    ApplyFit(1);
    const glm::vec2 origin = _shape_root->LocalToGlobal({0, 0});
    FinishShiny(origin + glm::vec2(_tableLevel.ShinyX, _tableLevel.ShinyY));
    _clearReport.Send(_tableLevel.ID);
}
