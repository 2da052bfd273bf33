/*
 * Counts, on a grid of sample points, how many pieces cover each one, and turns the counts into
 * covered, overlapping and gap areas. Check drives the work: it tests each polygon's outline for
 * staircases until one is found, compares the margins, then calls Measure. Measure shifts the
 * pieces to the picture's corner, lets the polygon and ellipse fillers raise one shared count
 * array, and passes that array to the flood fill that finds gaps. The fill must come last, because
 * a sample counts as uncovered only once every piece has been drawn.
 */
#include "puzzle/PictureGeometryCheck.h"

#include <algorithm>
#include <cmath>

#include "puzzle/ShapeEllipse.h"
#include "puzzle/ShapePolygon.h"

namespace {

// Counts the samples of `row` whose centres lie in [x0, x1).
void CoverSpan(float x0, float x1, int row, float step, int cols,
               std::vector<unsigned char>& count) {
    // The centre of sample c is (c + 0.5) * step, so the rounding finds the first centre at or
    // right of x0. With step 1 the span 2.5 to 4.5 takes samples 2 and 3; a neighbour starting at
    // 4.5 begins with sample 4, so a shared border is not counted twice.
    int c0 = std::max(0, static_cast<int>(std::ceil(x0 / step - 0.5f)));
    int c1 = std::min(cols, static_cast<int>(std::ceil(x1 / step - 0.5f)));
    for (int c = c0; c < c1; ++c) ++count[static_cast<size_t>(row) * cols + c];
}

// Per sample row, the x spans a piece covers (even-odd, the rule the game draws with).
void CoverPolygon(const std::vector<glm::vec2>& pts, float step, int cols, int rows,
                  std::vector<unsigned char>& count) {
    std::vector<float> xs;
    for (int row = 0; row < rows; ++row) {
        float y = (row + 0.5f) * step;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // An edge crosses the row only when exactly one end is at or above it. A corner lying
            // on the row is therefore counted consistently, the crossings of a closed outline come
            // out even, and horizontal edges never reach the division.
            if ((a.y <= y) != (b.y <= y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        // Sorted crossings pair up into the inside spans: 1, 4, 6, 9 covers 1 to 4 and 6 to 9.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            CoverSpan(xs[i], xs[i + 1], row, step, cols, count);
    }
}

void CoverEllipse(const ShapeEllipse& e, float step, int cols, int rows,
                  std::vector<unsigned char>& count) {
    for (int row = 0; row < rows; ++row) {
        float dy = ((row + 0.5f) * step - e.Center.y) / e.Radius.y;
        // dy is the row's distance from the centre in radii; from 1 on the row misses the ellipse,
        // and the root below would have no positive argument.
        if (dy * dy >= 1)
            continue;
        float half = e.Radius.x * std::sqrt(1 - dy * dy);
        CoverSpan(e.Center.x - half, e.Center.x + half, row, step, cols, count);
    }
}

// Uncovered samples not reachable from outside the picture, grouped; a group is a gap when it is
// smaller than `small` samples or when none of its samples is two samples clear of every piece.
long GapSamples(const std::vector<unsigned char>& count, int cols, int rows, long small) {
    std::vector<bool> seen(count.size(), false);  // already in a group
    long gaps = 0;
    auto at = [&](int c, int r) { return static_cast<size_t>(r) * cols + c; };
    std::vector<std::pair<int, int>> stack;
    for (int r0 = 0; r0 < rows; ++r0)
        for (int c0 = 0; c0 < cols; ++c0) {
            if (count[at(c0, r0)] || seen[at(c0, r0)])
                continue;
            bool outside = false, wide = false;
            long n = 0;  // samples in the group
            stack = {{c0, r0}};
            seen[at(c0, r0)] = true;
            while (!stack.empty()) {
                auto [c, r] = stack.back();
                stack.pop_back();
                ++n;
                // Looks at the 5 by 5 block around the sample, where places off the grid count as
                // uncovered. An upright hole 5 samples wide and high has one clear sample, its
                // middle; a slit 4 samples wide has none, however long it is.
                bool clear = true;
                for (int dr = -2; dr <= 2 && clear; ++dr)
                    for (int dc = -2; dc <= 2 && clear; ++dc) {
                        int nc = c + dc, nr = r + dr;
                        clear = nc < 0 || nr < 0 || nc >= cols || nr >= rows || !count[at(nc, nr)];
                    }
                wide = wide || clear;
                // Samples join only through their sides, so a group cannot slip out diagonally
                // between two pieces that touch at a corner.
                for (auto [nc, nr] : {std::pair{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}}) {
                    if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) {
                        // The fill goes on after reaching the grid's edge: the rest of the group
                        // must still be marked seen, or it would start again as a separate,
                        // seemingly enclosed group.
                        outside = true;
                        continue;
                    }
                    if (!count[at(nc, nr)] && !seen[at(nc, nr)]) {
                        // Marked when pushed, not when popped, so a sample is stacked and counted
                        // once.
                        seen[at(nc, nr)] = true;
                        stack.push_back({nc, nr});
                    }
                }
            }
            if (!outside && (n < small || !wide))
                gaps += n;
        }
    return gaps;
}

}  // namespace

int PictureGeometryCheck::StaircaseRun(const std::vector<glm::vec2>& outline) {
    int longest = 0, run = 0;
    char last = 0;
    size_t n = outline.size();
    // Goes round twice so that a run spanning the outline's first point is found whole. A square
    // of side 3 would then reach 8, hence the cap at the number of edges, 4.
    for (size_t i = 0; i < 2 * n; ++i) {
        glm::vec2 a = outline[i % n], b = outline[(i + 1) % n];
        char dir = a.y == b.y ? 'h' : a.x == b.x ? 'v' : 0;
        bool step = dir && std::hypot(b.x - a.x, b.y - a.y) < kShortEdge;
        // A step in the same direction as the last starts a new run at 1; a long or slanted edge
        // ends the run. Short edges h, v, h, h give 1, 2, 3, 1.
        run = step ? (dir != last ? run + 1 : 1) : 0;
        last = step ? dir : 0;
        longest = std::max(longest, std::min(run, static_cast<int>(n)));
    }
    return longest;
}

PictureGeometryCheck::Coverage PictureGeometryCheck::Measure(const LevelPictureData& picture,
                                                             float step) {
    // Coordinates from the picture's box, as the puzzle places the pieces.
    int cols = static_cast<int>(std::ceil((picture.maxX - picture.minX) / step)) + 1;
    // The extra row and column lie beyond the picture's far edges: 640 units at step 1 give 641
    // rows, the last centred at 640.5.
    int rows = static_cast<int>(std::ceil((picture.maxY - picture.minY) / step)) + 1;
    std::vector<unsigned char> count(static_cast<size_t>(cols) * rows, 0);
    glm::vec2 origin{picture.minX, picture.minY};
    for (const auto& shape : picture.shapes) {
        if (const auto* p = dynamic_cast<const ShapePolygon*>(shape.get())) {
            std::vector<glm::vec2> pts;
            for (glm::vec2 v : p->Points) pts.push_back(v - origin);
            CoverPolygon(pts, step, cols, rows, count);
        } else if (const auto* e = dynamic_cast<const ShapeEllipse*>(shape.get())) {
            ShapeEllipse moved = *e;
            moved.Center -= origin;
            CoverEllipse(moved, step, cols, rows, count);
        }
    }
    Coverage out;
    double cell = static_cast<double>(step) * step;
    long covered = 0;
    for (unsigned char c : count) {
        covered += c > 0;
        // A sample under three pieces adds two cells.
        out.overlap += c > 1 ? (c - 1) * cell : 0;
    }
    out.covered = covered * cell;
    // The hole limit is given in samples: with 200000 covered, an enclosed group under 200 is a
    // gap whatever its shape.
    out.gap = GapSamples(count, cols, rows, std::lround(covered * kSmallestHole)) * cell;
    return out;
}

glm::vec2 PictureGeometryCheck::OffCentre(const LevelPictureData& picture) {
    const float left = picture.minX - picture.rectX;
    const float right = picture.rectX + picture.rectWidth - picture.maxX;
    const float top = picture.minY - picture.rectY;
    const float bottom = picture.rectY + picture.rectHeight - picture.maxY;
    return {std::abs(left - right), std::abs(top - bottom)};
}

void PictureGeometryCheck::Check(const LevelPictureData& picture, const std::string& where,
                                 std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& shape : picture.shapes) {
        // Counts ellipses too, so the number in the message is the shape's place in the picture,
        // from 1.
        ++index;
        const auto* p = dynamic_cast<const ShapePolygon*>(shape.get());
        if (p && StaircaseRun(p->Points) >= kLongestStaircase) {
            problems.push_back(where + "shape " + std::to_string(index) +
                               " has a staircase outline (short horizontal and vertical steps)");
            break;
        }
    }
    const glm::vec2 off = OffCentre(picture);
    if (off.x > kCentring || off.y > kCentring)
        problems.push_back(where +
                           "the picture is not centred in its \"Rect\" (margins differ by " +
                           std::to_string(off.x) + " and " + std::to_string(off.y) + ")");
    Coverage c = Measure(picture, 1.0f);
    // Called only once a limit is exceeded, which needs some covered area, so an empty picture
    // does not divide by zero.
    auto percent = [&](double area) { return std::to_string(100 * area / c.covered) + " %"; };
    if (c.overlap > kLargestOverlap * c.covered)
        problems.push_back(where + "pieces overlap on " + percent(c.overlap) + " of the picture");
    if (c.gap > kLargestGap * c.covered)
        problems.push_back(where + "pieces leave gaps on " + percent(c.gap) + " of the picture");
}
