/*
 * Hands out puzzle pieces by shape kind and takes them back for reuse. Take moves a piece out of
 * its kind's queue, or makes one when that queue is empty, and Give returns it to the queue its
 * shapeType selects.
 */
#include "puzzle/PiecePools.h"

#include "puzzle/GameEllipse.h"
#include "puzzle/GamePolygon.h"

namespace {

// The pool of a kind (-1: none).
int PoolIndex(ShapeType kind) {
    switch (kind) {
        case ShapeType::Polygon:
            return 0;
        case ShapeType::Ellipse:
            return 1;
        default:
            return -1;
    }
}

std::unique_ptr<CompShape> MakePiece(ShapeType kind) {
    if (kind == ShapeType::Polygon)
        return std::make_unique<GamePolygon>();
    // Take has already turned away kinds without a pool, so whatever is not a polygon here is an
    // ellipse.
    return std::make_unique<GameEllipse>();
}

}  // namespace

std::unique_ptr<CompShape> PiecePools::Take(ShapeType kind) {
    const int index = PoolIndex(kind);
    if (index < 0)
        return nullptr;
    auto& pool = _pools[index];
    if (pool.empty()) {
        ++_created;
        return MakePiece(kind);
    }
    // Taken from the front and given back at the end, so the piece idle longest goes out first.
    std::unique_ptr<CompShape> piece = std::move(pool.front());
    pool.pop_front();
    return piece;
}

void PiecePools::Give(std::unique_ptr<CompShape> piece) {
    if (!piece)
        return;
    const int index = PoolIndex(piece->shapeType());
    if (index >= 0)
        _pools[index].push_back(std::move(piece));
}

int PiecePools::idle() const {
    int count = 0;
    for (const auto& pool : _pools) count += static_cast<int>(pool.size());
    return count;
}
