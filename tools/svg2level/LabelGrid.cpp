/*
 * Repairs and renumbers a label grid in place. FixPinches changes single cells and keeps the
 * meaning of the labels, whereas LabelComponents replaces them with new numbers and hands back the
 * old ones through origin. A repair can join or split areas, so numbering has to come after it.
 */
#include "LabelGrid.h"

namespace svg2level {

// Makes up to four passes, because a changed cell also belongs to blocks already scanned; a pass
// without changes ends the work early. A block 5 7 over 8 5 becomes 5 5 over 8 5. The label -1 is
// treated like any other.
int FixPinches(LabelGrid& grid) {
    int changed = 0;
    for (int pass = 0; pass < 4; ++pass) {
        int before = changed;
        for (int y = 0; y + 1 < grid.Height(); ++y) {
            for (int x = 0; x + 1 < grid.Width(); ++x) {
                int tl = grid.Get(x, y), tr = grid.Get(x + 1, y);
                int bl = grid.Get(x, y + 1), br = grid.Get(x + 1, y + 1);
                bool mainDiag = tl == br && tr != tl && bl != tl;
                bool otherDiag = tr == bl && tl != tr && br != tr;
                if (mainDiag) {
                    grid.Set(x + 1, y, tl);
                    ++changed;
                } else if (otherDiag) {
                    grid.Set(x, y, tr);
                    ++changed;
                }
            }
        }
        if (changed == before)
            break;
    }
    return changed;
}

int LabelComponents(LabelGrid& grid, std::vector<int>& origin) {
    // Here -2 means not visited yet, distinct from -1 for no shape. Writing to a second grid keeps
    // the old labels readable during the fill.
    LabelGrid out(grid.Width(), grid.Height(), -2);
    origin.clear();
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            int label = grid.Get(x, y);
            if (label < 0) {
                out.Set(x, y, -1);
                continue;
            }
            if (out.Get(x, y) != -2)
                continue;
            int id = static_cast<int>(origin.size());
            origin.push_back(label);
            stack.push_back({x, y});
            // Cells are numbered when pushed, not when popped, so none enters the stack twice.
            out.Set(x, y, id);
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int nx = cx + dx[k], ny = cy + dy[k];
                    if (nx < 0 || ny < 0 || nx >= grid.Width() || ny >= grid.Height())
                        continue;
                    if (grid.Get(nx, ny) != label || out.Get(nx, ny) != -2)
                        continue;
                    out.Set(nx, ny, id);
                    stack.push_back({nx, ny});
                }
            }
        }
    }
    grid = std::move(out);
    return static_cast<int>(origin.size());
}

}  // namespace svg2level
