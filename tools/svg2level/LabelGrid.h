// A grid of integer labels, one per pixel, with −1 for "no shape" (also returned for cells
// outside the grid). The converter draws the picture into it, then splits and merges regions of
// equal label; the helpers below are the grid-wide steps of that work.
#pragma once

#include <cstddef>
#include <vector>

namespace svg2level {

using std::size_t;

class LabelGrid {
  public:
    LabelGrid(int width, int height, int fill = -1)
        : w_(width), h_(height), cells_(static_cast<size_t>(width) * height, fill) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    int Get(int x, int y) const {
        return x < 0 || y < 0 || x >= w_ || y >= h_ ? -1 : cells_[Index(x, y)];
    }
    void Set(int x, int y, int v) { cells_[Index(x, y)] = v; }
    int& operator[](size_t i) { return cells_[i]; }
    int operator[](size_t i) const { return cells_[i]; }
    size_t Size() const { return cells_.size(); }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }

  private:
    int w_, h_;
    std::vector<int> cells_;
};

// Removes diagonal-only contacts: wherever a 2×2 block holds one label on a diagonal and two other
// labels on the other, the upper-right cell takes the diagonal's label. Afterwards 4- and
// 8-connectivity agree for every label, so region outlines are simple. Returns the cells changed.
int FixPinches(LabelGrid& grid);

// Relabels 4-connected areas of equal label as 0, 1, 2, …  (−1 stays −1); origin[i] receives the
// old label of new region i. Returns the number of regions.
int LabelComponents(LabelGrid& grid, std::vector<int>& origin);

}  // namespace svg2level
