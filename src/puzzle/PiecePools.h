#pragma once
// The puzzle's idle pieces, reused by every level it shows: a level's pieces come back here when
// the next one is built, and a piece is made new only when its pool is empty. The pools only grow.
//
//   std::unique_ptr<GamePolygon> piece = pools.TakePolygon();
//   ...
//   pools.Give(std::move(piece));   // idle until a later level takes it
#include <deque>
#include <memory>

#include "puzzle/GameEllipse.h"
#include "puzzle/GamePolygon.h"

class PiecePools {
  public:
    std::unique_ptr<GameEllipse> TakeEllipse();
    std::unique_ptr<GamePolygon> TakePolygon();
    // Keeps a piece (taken from these pools) for a later level.
    void Give(std::unique_ptr<CompShape> piece);
    // Pieces made so far (benchmarks check reuse).
    int created() const { return _created; }

  private:
    std::deque<std::unique_ptr<GameEllipse>> _ellipsePool;
    std::deque<std::unique_ptr<GamePolygon>> _polygonPool;
    int _created = 0;
};
