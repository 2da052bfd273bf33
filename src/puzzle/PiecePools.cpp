#include "puzzle/PiecePools.h"

namespace {

template <class T>
std::unique_ptr<T> TakeFromPool(std::deque<std::unique_ptr<T>>& pool, int& created) {
    if (pool.empty()) {
        ++created;
        return std::make_unique<T>();
    }
    std::unique_ptr<T> piece = std::move(pool.front());
    pool.pop_front();
    return piece;
}

}  // namespace

std::unique_ptr<GameEllipse> PiecePools::TakeEllipse() {
    return TakeFromPool(_ellipsePool, _created);
}

std::unique_ptr<GamePolygon> PiecePools::TakePolygon() {
    return TakeFromPool(_polygonPool, _created);
}

void PiecePools::Give(std::unique_ptr<CompShape> piece) {
    if (auto* e = dynamic_cast<GameEllipse*>(piece.get())) {
        piece.release();
        _ellipsePool.emplace_back(e);
    } else if (auto* p = dynamic_cast<GamePolygon*>(piece.get())) {
        piece.release();
        _polygonPool.emplace_back(p);
    }
}
