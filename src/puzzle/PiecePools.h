#pragma once
// The puzzle's idle pieces, one pool per kind, reused by every level it shows: a level's pieces
// come back here when the next one is built, and a piece is made new only when the pool of its
// kind is empty. The pools own what they hold (idle pieces go with them) and only grow.
//
//   std::unique_ptr<CompShape> piece = pools.Take(ShapeType::Polygon);
//   piece->SetShape(record, {});
//   ...
//   pools.Give(std::move(piece));   // idle until a later level takes it
#include <array>
#include <deque>
#include <memory>

#include "puzzle/CompShape.h"

class PiecePools {
  public:
    // A piece of that kind (null for a kind no piece draws).
    std::unique_ptr<CompShape> Take(ShapeType kind);
    // Keeps a piece for a later level.
    void Give(std::unique_ptr<CompShape> piece);
    // Pieces made so far (benchmarks check reuse).
    int created() const { return _created; }
    // Pieces held idle now.
    int idle() const;

  private:
    std::array<std::deque<std::unique_ptr<CompShape>>, 2> _pools;  // polygons, ellipses
    int _created = 0;
};
