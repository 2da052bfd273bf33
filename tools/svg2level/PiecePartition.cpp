/*
 * Splits a vector picture into single-coloured pieces by working on pixels. Shapes are rasterised,
 * merged into regions by colour, cut open where they have holes, and then split into facets and
 * tidied in turn until there are enough; what remains is emitted as ellipses or polygons. The
 * steps share grid_, whose cells index regions_, whose colour in turn indexes colours_, so a step
 * that edits the grid must renumber before others use it. The topmost shapes and coverage counts
 * are filled once and later only read. Random choices come from one seeded generator, so the order
 * of the draws affects the result.
 */
#include "PiecePartition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "BoundaryTracer.h"
#include "LabelGrid.h"

namespace svg2level {

namespace {

struct Region {
    int colour = -1;   // index into the colour table
    double shade = 0;  // relative brightness change of a facet
    bool faceted = false;
};

// Good for a single Run, since rasterising does not clear the earlier state. It keeps references
// to the picture and options, which must outlive it.
class Partitioner {
  public:
    // The grids are sized from w_ and h_, so those two must stay declared before them. Each is at
    // least 1, even for an empty picture.
    Partitioner(const SvgPicture& pic, const PartitionOptions& opt)
        : pic_(pic),
          opt_(opt),
          w_(std::max(1, static_cast<int>(std::ceil(pic.width * opt.pixelsPerUnit)))),
          h_(std::max(1, static_cast<int>(std::ceil(pic.height * opt.pixelsPerUnit)))),
          top_(w_, h_),
          grid_(w_, h_),
          rng_(opt.seed) {
        // minArea is a fraction of the whole grid, with a floor of four pixels: on 200 by 100
        // pixels, 0.001 gives 20, while 0.0001 would give 2 and is raised to 4.
        minPixels_ = std::max(4.0, opt.minArea * w_ * h_);
    }

    std::vector<Piece> Run() {
        Rasterize();
        MergeColours();
        CutHoles();
        // Settling may fold crumbs of a cut back in; cut again until the count holds.
        for (int round = 0; round < 10; ++round) {
            size_t before = regions_.size();
            Facet();
            Settle();
            // Also stops when a round gained no regions, since settling then undid whatever the
            // cuts added.
            if (static_cast<int>(regions_.size()) >= opt_.targetPieces || regions_.size() <= before)
                break;
        }
        return Emit();
    }

  private:
    const SvgPicture& pic_;
    const PartitionOptions& opt_;
    int w_, h_;
    LabelGrid top_;   // topmost shape per pixel
    LabelGrid grid_;  // region per pixel
    std::vector<Region> regions_;
    std::vector<Rgb> colours_;
    std::vector<long> coverage_;  // pixels each shape covers, hidden or not
    double minPixels_;
    std::mt19937 rng_;

    double Rand(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }

    // Pixel centres inside each shape, by its fill rule; later shapes overwrite earlier ones.
    void Rasterize() {
        coverage_.assign(pic_.shapes.size(), 0);
        const double s = opt_.pixelsPerUnit;
        for (size_t si = 0; si < pic_.shapes.size(); ++si) {
            const SvgShape& shape = pic_.shapes[si];
            double minY = 1e300, maxY = -1e300;
            for (const Ring& ring : shape.rings)
                for (Vec2 p : ring) {
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
            int y0 = std::max(0, static_cast<int>(std::floor((minY - pic_.y) * s)));
            int y1 = std::min(h_ - 1, static_cast<int>(std::ceil((maxY - pic_.y) * s)));
            std::vector<std::pair<double, int>> xs;
            for (int row = y0; row <= y1; ++row) {
                // Rows are sampled at their centres: at 2 pixels per unit, row 3 lies 1.75 units
                // below the picture's top.
                double yc = pic_.y + (row + 0.5) / s;
                xs.clear();
                for (const Ring& ring : shape.rings) {
                    for (size_t i = 0; i < ring.size(); ++i) {
                        Vec2 p = ring[i], q = ring[(i + 1) % ring.size()];
                        // A point exactly on the scan line counts as above it, so an outline
                        // passing through a vertex is counted once. Horizontal edges are skipped
                        // too, which keeps the division below from being by zero.
                        if ((p.y <= yc) == (q.y <= yc))
                            continue;
                        double x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
                        // The sign records whether the edge goes down or up; the nonzero rule
                        // needs it, while even-odd uses only the parity of the sum.
                        xs.push_back({x, q.y > p.y ? 1 : -1});
                    }
                }
                std::sort(xs.begin(), xs.end());
                int winding = 0;
                // The winding number after crossing i holds up to crossing i + 1, so each pair of
                // neighbours bounds one span.
                for (size_t i = 0; i + 1 < xs.size(); ++i) {
                    winding += xs[i].second;
                    bool inside = shape.evenOdd ? (winding & 1) != 0 : winding != 0;
                    if (!inside)
                        continue;
                    // Takes the columns whose centres lie in the half-open span. Crossings at 2.5
                    // and 5.2 pixels give columns 2 to 4, and adjoining spans neither share a
                    // pixel nor miss one.
                    int c0 =
                        std::max(0, static_cast<int>(std::ceil((xs[i].first - pic_.x) * s - 0.5)));
                    int c1 = std::min(
                        w_, static_cast<int>(std::ceil((xs[i + 1].first - pic_.x) * s - 0.5)));
                    for (int col = c0; col < c1; ++col) top_.Set(col, row, static_cast<int>(si));
                    // Counts pixels even if a later shape paints over them; WholeEllipse compares
                    // this total with what is left.
                    coverage_[si] += std::max(0, c1 - c0);
                }
            }
        }
    }

    int ColourIndex(Rgb c) {
        for (size_t i = 0; i < colours_.size(); ++i)
            if (colours_[i] == c)
                return static_cast<int>(i);
        colours_.push_back(c);
        return static_cast<int>(colours_.size()) - 1;
    }

    // Regions of one colour. Specks join the neighbour they share most border with (or vanish
    // when they have none); small enclosed gaps between shapes are filled the same way.
    void MergeColours() {
        // Stands in for uncovered cells during merging. It has to be non-negative, because
        // LabelComponents numbers only such labels and gaps need areas and borders like colours
        // do.
        constexpr int kGap = 1 << 30;
        LabelGrid colour(w_, h_);
        for (size_t i = 0; i < top_.Size(); ++i)
            colour[i] = top_[i] < 0 ? kGap : ColourIndex(pic_.shapes[top_[i]].fill);
        for (int round = 0; round < 12; ++round) {
            FixPinches(colour);
            // The colours stay in their own grid while grid_ receives the component numbers, and
            // origin maps those back to colours.
            grid_ = colour;
            std::vector<int> origin;
            int n = LabelComponents(grid_, origin);
            if (!AbsorbSpecks(colour, origin, n, kGap))
                break;
        }
        for (size_t i = 0; i < colour.Size(); ++i)
            if (colour[i] == kGap)
                colour[i] = -1;
        // Needed when all 12 rounds were used up, since the last merge may have left new pinches.
        FixPinches(colour);
        grid_ = colour;
        std::vector<int> origin;
        int n = LabelComponents(grid_, origin);
        regions_.assign(n, Region{});
        for (int r = 0; r < n; ++r) regions_[r].colour = origin[r];
    }

    // One round of speck merging over the components in grid_; returns whether anything changed.
    bool AbsorbSpecks(LabelGrid& colour, const std::vector<int>& origin, int n, int gap) {
        std::vector<long> area(n, 0);
        // A gap that touches the grid's edge is background around the picture, not an enclosed
        // gap, and is left unfilled.
        std::vector<bool> edge(n, false);
        std::vector<std::map<int, int>> border(n);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int a = grid_.Get(x, y);
                ++area[a];
                if (x == 0 || y == 0 || x == w_ - 1 || y == h_ - 1)
                    edge[a] = true;
                for (auto [nx, ny] : {std::pair{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}}) {
                    int b = grid_.Get(nx, ny);
                    // Counts shared pixel sides per neighbour. Gaps are left out, so a speck is
                    // not merged into one by border length.
                    if (b >= 0 && b != a && origin[b] != gap)
                        ++border[a][b];
                }
            }
        bool changed = false;
        std::vector<int> target(origin);
        for (int r = 0; r < n; ++r) {
            if (area[r] >= minPixels_ || (origin[r] == gap && edge[r]))
                continue;
            int best = -1, bestLen = 0;
            for (auto [nb, len] : border[r]) {
                // Only into a larger neighbour (or the later of two equal ones): no swapping.
                bool larger = area[nb] > area[r] || (area[nb] == area[r] && nb > r);
                if (larger && len > bestLen) {
                    best = nb;
                    bestLen = len;
                }
            }
            if (best < 0 && origin[r] == gap)
                continue;
            // A coloured speck without a larger neighbour turns into a gap. The neighbour's colour
            // from the start of the round is used, so a chain of specks may take several rounds to
            // settle.
            target[r] = best < 0 ? gap : origin[best];
            changed = changed || target[r] != origin[r];
        }
        for (size_t i = 0; i < colour.Size(); ++i) colour[i] = target[grid_[i]];
        return changed;
    }

    // Renumbers regions as 4-connected components, keeping colours, shades and facet marks.
    void Relabel() {
        // A region that has come apart yields several entries copied from the old one, and a
        // number without pixels disappears. Region numbers held from before the call are therefore
        // stale.
        std::vector<int> origin;
        int n = LabelComponents(grid_, origin);
        std::vector<Region> next(n);
        for (int r = 0; r < n; ++r)
            next[r] =
                origin[r] < static_cast<int>(regions_.size()) ? regions_[origin[r]] : Region{};
        regions_ = std::move(next);
    }

    struct Box {
        int x0, y0, x1, y1;  // inclusive
    };

    std::vector<Box> Boxes() const {
        std::vector<Box> boxes(regions_.size(), Box{w_, h_, -1, -1});
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int r = grid_.Get(x, y);
                if (r < 0)
                    continue;
                Box& b = boxes[r];
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        return boxes;
    }

    // The column through the middle of a hole of region r, or −1 when r has none: pixels of the
    // box that are not r and cannot be reached from outside the box without crossing r.
    int HoleColumn(int r, const Box& b) const {
        // The working area is the box plus one cell on every side, so outside cells connect all
        // the way round and one fill from its corner reaches them. A box from column 4 to 6
        // becomes 5 wide, and local column x is grid column x + 3.
        int bw = b.x1 - b.x0 + 3, bh = b.y1 - b.y0 + 3;
        std::vector<char> reached(static_cast<size_t>(bw) * bh, 0);
        auto isR = [&](int x, int y) { return grid_.Get(x + b.x0 - 1, y + b.y0 - 1) == r; };
        std::vector<std::pair<int, int>> stack{{0, 0}};
        reached[0] = 1;
        while (!stack.empty()) {
            auto [x, y] = stack.back();
            stack.pop_back();
            // Moves in four directions only, so the fill does not slip out diagonally between two
            // pixels of r.
            for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
                if (nx < 0 || ny < 0 || nx >= bw || ny >= bh)
                    continue;
                size_t i = static_cast<size_t>(ny) * bw + nx;
                if (reached[i] || isR(nx, ny))
                    continue;
                reached[i] = 1;
                stack.push_back({nx, ny});
            }
        }
        long sum = 0, count = 0;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                if (!reached[static_cast<size_t>(y) * bw + x] && !isR(x, y)) {
                    sum += x;
                    ++count;
                }
        // The mean column of all hole cells, shifted back to the grid: with x0 = 4, local columns
        // 3 and 5 average to 4, which is grid column 7. Several holes share one mean, so a cut may
        // pass between them and leave them to a later round.
        return count == 0 ? -1 : static_cast<int>(sum / count) + b.x0 - 1;
    }

    void CutHoles() {
        for (int round = 0; round < 64; ++round) {
            std::vector<Box> boxes = Boxes();
            bool cut = false;
            int n = static_cast<int>(regions_.size());
            // Only regions present at the start of the round are examined. Cutting one changes no
            // other region's pixels, so the boxes stay valid; the new parts get boxes of their own
            // next round.
            for (int r = 0; r < n; ++r) {
                int col = HoleColumn(r, boxes[r]);
                if (col < 0)
                    continue;
                int part = static_cast<int>(regions_.size());
                regions_.push_back(regions_[r]);
                for (int y = boxes[r].y0; y <= boxes[r].y1; ++y)
                    for (int x = std::max(col, boxes[r].x0); x <= boxes[r].x1; ++x)
                        if (grid_.Get(x, y) == r)
                            grid_.Set(x, y, part);
                cut = true;
            }
            if (!cut)
                return;
            // A vertical cut can leave a half in several separate parts, which become regions of
            // their own here.
            Relabel();
        }
    }

    // Splits the largest region until the target count is met.
    void Facet() {
        for (int guard = 0; static_cast<int>(regions_.size()) < opt_.targetPieces && guard < 4000;
             ++guard) {
            // Sums are rebuilt for every cut because Split renumbers the regions.
            std::vector<double> sx(regions_.size(), 0), sy(regions_.size(), 0),
                area(regions_.size(), 0);
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x)
                    if (int r = grid_.Get(x, y); r >= 0) {
                        sx[r] += x;
                        sy[r] += y;
                        area[r] += 1;
                    }
            int r = static_cast<int>(std::max_element(area.begin(), area.end()) - area.begin());
            // Below twice the minimum, no cut could give two parts that are both large enough.
            // With a minimum of 20 pixels, splitting ends once the largest region has fewer than
            // 40.
            if (area[r] < 2 * minPixels_)
                return;
            Split(r, sx[r] / area[r], sy[r] / area[r], area[r]);
        }
    }

    // Compactness of a pixel set: 1 for a disc, towards 0 for a thin sliver.
    struct Moments {
        double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
        void Add(double x, double y) { n += 1, sx += x, sy += y, sxx += x * x, syy += y * y; }
        double Compactness() const {
            if (n < 1)
                return 0;
            // The sum of squared distances from the centroid, taken from running sums so that the
            // centroid need not be known beforehand.
            double spread = sxx - sx * sx / n + syy - sy * sy / n;
            // A disc of n pixels has a spread of about n * n / (2 * pi), which gives 1. A 1 by 16
            // strip has a spread of 340 and scores about 0.12. The floor avoids dividing by zero
            // for a single pixel.
            return n * n / (2 * M_PI * std::max(spread, 1e-9));
        }
    };

    // Cuts region r across its principal axis. A few slightly turned and shifted cuts are tried
    // and the one whose worse part is the most compact wins, so facets rarely end as slivers.
    void Split(int r, double cx, double cy, double area) {
        std::vector<std::pair<int, int>> pixels;
        double sxx = 0, syy = 0, sxy = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (grid_.Get(x, y) == r) {
                    pixels.push_back({x, y});
                    sxx += (x - cx) * (x - cx);
                    syy += (y - cy) * (y - cy);
                    sxy += (x - cx) * (y - cy);
                }
        // The angle of the longest extent, used as the normal of the cut. A wide, level region has
        // sxy = 0 and sxx > syy, so the angle is 0 and the cut runs vertically.
        double principal = 0.5 * std::atan2(2 * sxy, sxx - syy);
        // Root mean square distance from the centroid, so the shift of a cut grows with the
        // region's size.
        double spread = std::sqrt((sxx + syy) / area);
        double bestScore = -1, nx = 1, ny = 0, offset = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            double angle = principal + Rand(-0.6, 0.6);
            double cnx = std::cos(angle), cny = std::sin(angle), coff = Rand(-0.2, 0.2) * spread;
            Moments side[2];
            // The comparison picks the index: side 1 holds the pixels beyond the cut, the same
            // test that later moves them to the new region.
            for (auto [x, y] : pixels) side[(x - cx) * cnx + (y - cy) * cny > coff].Add(x, y);
            // A cut leaving too small a part scores 0, which still beats the initial -1. Some cut
            // is thus chosen even if all five are poor, and Settle can fold the crumbs back.
            double score = std::min(side[0].n, side[1].n) < minPixels_ / 2
                               ? 0
                               : std::min(side[0].Compactness(), side[1].Compactness());
            if (score > bestScore) {
                bestScore = score;
                nx = cnx, ny = cny, offset = coff;
            }
        }
        int part = static_cast<int>(regions_.size());
        regions_.push_back(regions_[r]);
        for (auto [x, y] : pixels)
            if ((x - cx) * nx + (y - cy) * ny > offset)
                grid_.Set(x, y, part);
        // Both halves draw a new shade, replacing the parent's, and the faceted mark stops either
        // from being emitted as a whole ellipse.
        for (int id : {r, part}) {
            regions_[id].faceted = true;
            regions_[id].shade = Rand(-opt_.shade, opt_.shade);
        }
        Relabel();
    }

    // Splits and pinch repairs may leave pinches, crumbs or holes; repeat until the grid is clean.
    void Settle() {
        // The repair comes first because it can detach pixels, which must have their own numbers
        // before crumbs are measured. A round that changes nothing ends the loop, and eight rounds
        // are the limit.
        for (int round = 0; round < 8; ++round) {
            int fixed = FixPinches(grid_);
            Relabel();
            bool absorbed = AbsorbCrumbs();
            size_t before = regions_.size();
            CutHoles();
            if (fixed == 0 && !absorbed && regions_.size() == before)
                return;
        }
    }

    // Regions below the smallest piece join the larger neighbour they share most border with,
    // preferring one of their own colour (a crumb left by a facet cut rejoins its facet).
    bool AbsorbCrumbs() {
        int n = static_cast<int>(regions_.size());
        std::vector<long> area(n, 0);
        std::vector<std::map<int, int>> border(n);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int a = grid_.Get(x, y);
                if (a < 0)
                    continue;
                ++area[a];
                for (auto [nx, ny] : {std::pair{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}}) {
                    int b = grid_.Get(nx, ny);
                    if (b >= 0 && b != a)
                        ++border[a][b];
                }
            }
        std::vector<int> target(n);
        bool changed = false;
        for (int r = 0; r < n; ++r) {
            target[r] = r;
            if (area[r] >= minPixels_)
                continue;
            double best = 0;
            for (auto [nb, len] : border[r]) {
                // Merging only into a larger region, or a later one of equal size, keeps two
                // crumbs from swapping numbers forever.
                if (area[nb] < area[r] || (area[nb] == area[r] && nb < r))
                    continue;
                // The bonus outweighs ordinary border lengths: 3 shared sides with the same colour
                // score 1000003 and beat 50 with another.
                double score = len + (regions_[nb].colour == regions_[r].colour ? 1e6 : 0);
                if (score > best) {
                    best = score;
                    target[r] = nb;
                }
            }
            changed = changed || target[r] != r;
        }
        if (!changed)
            return false;
        // Targets are applied once and not followed further. If 3 joins 5 while 5 joins 8, the
        // pixels of 3 become 5 and are judged again in Settle's next round.
        for (size_t i = 0; i < grid_.Size(); ++i)
            if (grid_[i] >= 0)
                grid_[i] = target[grid_[i]];
        Relabel();
        return true;
    }

    // A positive shade moves each channel towards white, a negative one towards black: 100 becomes
    // 131 at 0.2 and 80 at -0.2.
    Rgb Shaded(const Region& region) const {
        Rgb c = colours_[region.colour];
        auto ch = [&](uint8_t v) {
            double f = region.shade >= 0 ? v + (255 - v) * region.shade : v * (1 + region.shade);
            return static_cast<uint8_t>(std::clamp(std::lround(f), 0L, 255L));
        };
        return {ch(c.r), ch(c.g), ch(c.b)};
    }

    // The ellipse shape a region is exactly made of, or −1.
    int WholeEllipse(int r, const std::vector<long>& area, const std::vector<int>& source) const {
        // Equal counts, with every pixel coming from that one shape, mean that nothing was hidden,
        // cut off or merged in, so the exact ellipse can stand for the region.
        int s = source[r];
        if (s < 0 || regions_[r].faceted || !pic_.shapes[s].isEllipse)
            return -1;
        return area[r] == coverage_[s] ? s : -1;
    }

    std::vector<Piece> Emit() {
        int n = static_cast<int>(regions_.size());
        std::vector<long> area(n, 0);
        std::vector<int> source(n, -2);  // the one topmost shape of all its pixels, or −1
        for (size_t i = 0; i < grid_.Size(); ++i) {
            int r = grid_[i];
            if (r < 0)
                continue;
            ++area[r];
            // The first pixel sets the source and any different one turns it to -1, which then
            // stays. A filled gap has -1 in top_, so it also rules out an ellipse.
            source[r] = source[r] == -2 || source[r] == top_[i] ? top_[i] : -1;
        }
        std::vector<Ring> outlines = TraceRegions(grid_, n, opt_.tolerance);
        std::vector<Piece> pieces;
        const double s = opt_.pixelsPerUnit;
        for (int r = 0; r < n; ++r) {
            Piece piece;
            piece.fill = Shaded(regions_[r]);
            if (int e = WholeEllipse(r, area, source); e >= 0) {
                piece.isEllipse = true;
                piece.center = pic_.shapes[e].center;
                piece.radius = pic_.shapes[e].radius;
            } else if (!outlines[r].empty()) {
                // Reverses the mapping used when rasterising, from pixel corners back to picture
                // units.
                for (Vec2 p : outlines[r])
                    piece.outline.push_back({pic_.x + p.x / s, pic_.y + p.y / s});
            } else {
                // A region whose outline collapsed gives no piece, so there can be fewer pieces
                // than regions.
                continue;
            }
            pieces.push_back(std::move(piece));
        }
        return pieces;
    }
};

}  // namespace

std::vector<Piece> BuildPieces(const SvgPicture& picture, const PartitionOptions& options) {
    return Partitioner(picture, options).Run();
}

}  // namespace svg2level
