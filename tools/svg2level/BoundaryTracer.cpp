/*
 * Turns a grid of region numbers into simplified polygons. One scan finds a start corner per
 * region; TraceLoop walks the pixel edges from there, Outline cuts the walk at junctions, and
 * SimplifyShared thins each piece before the pieces are joined again. Corners stay integers until
 * the simplification, so comparing them is exact. Regions are handled one at a time and exchange
 * no points: neighbours agree on a border because both sides compute it from the same corners in
 * the same direction.
 */
#include "BoundaryTracer.h"

#include <algorithm>

namespace svg2level {

namespace {

// Corner (x, y) is the upper left corner of pixel (x, y), so the pixels around it have columns x-1
// and x and rows y-1 and y.
struct Corner {
    int x, y;
    bool operator==(const Corner&) const = default;
};

// The order is clockwise on screen, so adding 1 modulo 4 turns right and adding 3 turns left. kDx
// and kDy are indexed by it.
enum Dir { kEast, kSouth, kWest, kNorth };
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

// The pixels right and left of the edge that leaves corner c in direction d (y grows downward).
int RightOf(const LabelGrid& g, Corner c, int d) {
    switch (d) {
        case kEast:
            return g.Get(c.x, c.y);
        case kSouth:
            return g.Get(c.x - 1, c.y);
        case kWest:
            return g.Get(c.x - 1, c.y - 1);
        default:
            return g.Get(c.x, c.y - 1);
    }
}
int LeftOf(const LabelGrid& g, Corner c, int d) {
    switch (d) {
        case kEast:
            return g.Get(c.x, c.y - 1);
        case kSouth:
            return g.Get(c.x, c.y);
        case kWest:
            return g.Get(c.x - 1, c.y);
        default:
            return g.Get(c.x - 1, c.y - 1);
    }
}

// Counts the distinct labels around a corner, with -1 outside the grid counting as one. Labels 0,
// 0, 1, 2 make a junction; 0, 1, 0, 1 do not. The answer does not depend on which region asks, so
// both sides of a border are cut at the same corners.
bool IsJunction(const LabelGrid& g, Corner c) {
    int v[4] = {g.Get(c.x - 1, c.y - 1), g.Get(c.x, c.y - 1), g.Get(c.x - 1, c.y), g.Get(c.x, c.y)};
    int distinct = 0;
    for (int i = 0; i < 4; ++i) {
        bool seen = false;
        for (int j = 0; j < i; ++j) seen |= v[j] == v[i];
        distinct += seen ? 0 : 1;
    }
    return distinct >= 3;
}

// The corners of region r's outer outline, keeping r on the right (clockwise on screen).
std::vector<Corner> TraceLoop(const LabelGrid& g, int r, Corner start) {
    std::vector<Corner> loop;
    Corner c = start;
    // Heading east is right only because start is the upper left corner of the region's first
    // pixel in reading order: r lies below that edge and something else above it.
    int d = kEast;
    // A pixel has four sides, so no outline can be longer than this; the limit ends a walk that
    // does not come back to its start.
    const size_t guard = 4 * g.Size() + 8;
    do {
        loop.push_back(c);
        c = {c.x + kDx[d], c.y + kDy[d]};
        // Tries right, straight on, then left. Taking the right turn first stays with the current
        // pixel where r touches itself only diagonally.
        for (int turn : {1, 0, 3}) {
            int nd = (d + turn) % 4;
            if (RightOf(g, c, nd) == r && LeftOf(g, c, nd) != r) {
                d = nd;
                break;
            }
        }
    } while (!(c == start && d == kEast) && loop.size() < guard);
    return loop;
}

// Distance from p to the line through a and b, or to the point a when the two coincide. For a =
// (0, 0), b = (4, 0) and p = (1, 3) it is 12 / 4 = 3.
double Distance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    double len = Length(ab);
    if (len < 1e-12)
        return Length(p - a);
    return std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / len;
}

// Marks the points to keep strictly between lo and hi; the caller has to mark the two ends itself.
void DouglasPeucker(const std::vector<Vec2>& pts, size_t lo, size_t hi, double tol,
                    std::vector<bool>& keep) {
    if (hi <= lo + 1)
        return;
    double best = -1;
    size_t at = lo;
    for (size_t i = lo + 1; i < hi; ++i) {
        double dist = Distance(pts[i], pts[lo], pts[hi]);
        // The first of several equally far points wins, so the result can depend on the direction
        // of the piece. That is why SimplifyShared fixes the direction.
        if (dist > best) {
            best = dist;
            at = i;
        }
    }
    if (best <= tol)
        return;
    keep[at] = true;
    DouglasPeucker(pts, lo, at, tol, keep);
    DouglasPeucker(pts, at, hi, tol, keep);
}

// Simplifies a border piece whose two ends stay; a closed piece is first cut at its farthest point.
std::vector<Vec2> SimplifyPiece(const std::vector<Vec2>& pts, double tol) {
    std::vector<bool> keep(pts.size(), false);
    keep.front() = keep.back() = true;
    // With equal ends there is no base line to measure from, so the farthest point is kept and
    // serves as the second end for both halves.
    if (Length(pts.front() - pts.back()) < 1e-9 && pts.size() > 2) {
        size_t far = 1;
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            if (Length(pts[i] - pts[0]) > Length(pts[far] - pts[0]))
                far = i;
        keep[far] = true;
        DouglasPeucker(pts, 0, far, tol, keep);
        DouglasPeucker(pts, far, pts.size() - 1, tol, keep);
    } else {
        DouglasPeucker(pts, 0, pts.size() - 1, tol, keep);
    }
    std::vector<Vec2> out;
    for (size_t i = 0; i < pts.size(); ++i)
        if (keep[i])
            out.push_back(pts[i]);
    return out;
}

bool Before(Corner a, Corner b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Simplifies in the canonical direction, so that both regions along a border get the same points.
std::vector<Vec2> SimplifyShared(std::vector<Corner> piece, double tol) {
    const Corner &a = piece.front(), &b = piece.back();
    // An open piece runs from its earlier end: (5, 2) to (1, 2) is reversed, while the neighbour,
    // walking the other way, already starts at (1, 2). A closed piece has equal ends, so its
    // second and second last corners decide.
    bool reversed =
        Before(b, a) || (a == b && piece.size() > 2 && Before(piece[piece.size() - 2], piece[1]));
    if (reversed)
        std::reverse(piece.begin(), piece.end());
    std::vector<Vec2> pts;
    for (Corner c : piece) pts.push_back({static_cast<double>(c.x), static_cast<double>(c.y)});
    std::vector<Vec2> out = SimplifyPiece(pts, tol);
    if (reversed)
        std::reverse(out.begin(), out.end());
    return out;
}

Ring Outline(const LabelGrid& g, const std::vector<Corner>& loop, double tol) {
    size_t n = loop.size();
    size_t first = n;
    for (size_t i = 0; i < n; ++i) {
        if (IsJunction(g, loop[i])) {
            first = i;
            break;
        }
    }
    if (first == n) {  // no neighbour changes: one closed piece
        std::vector<Corner> closed(loop);
        // The start is repeated to close the piece for simplification, and the duplicate is
        // removed again afterwards.
        closed.push_back(loop.front());
        std::vector<Vec2> pts = SimplifyShared(closed, tol);
        pts.pop_back();
        return pts;
    }
    Ring ring;
    std::vector<Corner> piece{loop[first]};
    // Runs up to n so that the walk ends on the first junction again. With junctions at 2 and 5 of
    // 8 corners, the pieces are 2 to 5 and 5 round to 2.
    for (size_t k = 1; k <= n; ++k) {
        Corner c = loop[(first + k) % n];
        piece.push_back(c);
        if (k == n || IsJunction(g, c)) {
            std::vector<Vec2> pts = SimplifyShared(piece, tol);
            // The last point is left out because the next piece, or the ring's beginning, supplies
            // it.
            ring.insert(ring.end(), pts.begin(), pts.end() - 1);
            piece = {c};
        }
    }
    return ring;
}

}  // namespace

std::vector<Ring> TraceRegions(const LabelGrid& grid, int regionCount, double tolerance) {
    std::vector<Corner> start(regionCount, Corner{-1, -1});
    // Scanning backwards makes the last write for each label its topmost row's leftmost pixel, the
    // start TraceLoop relies on. Labels must be below regionCount.
    for (int y = grid.Height() - 1; y >= 0; --y)
        for (int x = grid.Width() - 1; x >= 0; --x)
            if (grid.Get(x, y) >= 0)
                start[grid.Get(x, y)] = {x, y};
    std::vector<Ring> outlines(regionCount);
    for (int r = 0; r < regionCount; ++r) {
        if (start[r].x < 0)
            continue;
        Ring ring = Outline(grid, TraceLoop(grid, r, start[r]), tolerance);
        // A rejected ring leaves its entry empty instead of removing it, so indices still match
        // region numbers.
        if (ring.size() >= 3 && std::abs(SignedArea(ring)) > 0.5)
            outlines[r] = std::move(ring);
    }
    return outlines;
}

}  // namespace svg2level
