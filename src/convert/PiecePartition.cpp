/*
 * Runs one list of regions through fixed stages on an integer grid: VisibleRegions fills it,
 * AbsorbSpecks merges what is too small, CutHoles opens rings, Facet cuts towards the target
 * count, and Emit converts to picture units. The order matters. The minimum area comes from the
 * visible regions before any stage tests against it, and Emit writes only a region's first path,
 * which relies on the holes having been cut. The stages share regions_ and refer to regions by
 * index, so an erase shifts the later ones. Random numbers are drawn only while faceting.
 */
#include "convert/PiecePartition.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <polyclipping/clipper.hpp>

#include "convert/ColourShare.h"
#include "convert/SharedBorders.h"

namespace svg2level {

namespace {

namespace cl = ClipperLib;

constexpr double kGrid = 100;  // integer steps per picture unit

struct Box {
    // Starts inside out, so the first Add sets all four sides and a box without points is
    // recognised by x1 < x0.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool Empty() const { return x1 < x0; }
};

// Covers hidden shapes too, so a fully covered shape still affects the origin and the scale.
Box ContentBox(const SvgPicture& pic) {
    Box box;
    for (const SvgShape& s : pic.shapes)
        for (const Ring& r : s.rings)
            for (Vec2 p : r) box.Add(p.x, p.y);
    return box;
}

Box BoxOf(const cl::Paths& paths) {
    Box box;
    for (const cl::Path& path : paths)
        for (const cl::IntPoint& p : path)
            box.Add(static_cast<double>(p.X), static_cast<double>(p.Y));
    return box;
}

bool Overlap(const Box& a, const Box& b, double margin) {
    return a.x0 <= b.x1 + margin && b.x0 <= a.x1 + margin && a.y0 <= b.y1 + margin &&
           b.y0 <= a.y1 + margin;
}

// Sums signed areas before taking the absolute value, so holes must wind against their outline, as
// in Clipper's results. A 10 by 10 square with a 4 by 4 hole gives 100 - 16 = 84, in squared grid
// steps.
double AreaOf(const cl::Paths& paths) {
    double a = 0;
    for (const cl::Path& p : paths) a += cl::Area(p);
    return std::abs(a);
}

// The result is a flat list of outlines and holes; Parts works out which hole belongs to which
// outline.
cl::Paths Execute(cl::ClipType op, const cl::Paths& subject, cl::PolyFillType subjectRule,
                  const cl::Paths& clip, cl::PolyFillType clipRule = cl::pftNonZero) {
    cl::Clipper c;
    c.StrictlySimple(true);
    c.AddPaths(subject, cl::ptSubject, true);
    c.AddPaths(clip, cl::ptClip, true);
    cl::Paths out;
    c.Execute(op, out, subjectRule, clipRule);
    return out;
}

// The connected parts of a region: each outer outline with the holes directly inside it.
std::vector<cl::Paths> Parts(const cl::Paths& paths) {
    cl::Clipper c;
    c.StrictlySimple(true);
    c.AddPaths(paths, cl::ptSubject, true);
    // The tree form records nesting, which a plain path list does not.
    cl::PolyTree tree;
    c.Execute(cl::ctUnion, tree, cl::pftNonZero, cl::pftNonZero);
    std::vector<cl::Paths> parts;
    // GetNext walks the whole tree, so an island inside a hole is reached as an outline of its own
    // and becomes a separate part.
    for (cl::PolyNode* n = tree.GetFirst(); n; n = n->GetNext()) {
        if (n->IsHole() || n->IsOpen())
            continue;
        // The outer contour goes first: CutHoles takes index 1 as a hole and Emit takes index 0 as
        // the outline.
        cl::Paths part{n->Contour};
        for (cl::PolyNode* hole : n->Childs) part.push_back(hole->Contour);
        parts.push_back(std::move(part));
    }
    return parts;
}

// The connected parts of `paths` inside `clip`, then those outside it.
std::vector<cl::Paths> Sides(const cl::Paths& paths, const cl::Path& clip) {
    std::vector<cl::Paths> parts;
    for (cl::ClipType op : {cl::ctIntersection, cl::ctDifference})
        for (cl::Paths& part : Parts(Execute(op, paths, cl::pftNonZero, {clip})))
            parts.push_back(std::move(part));
    return parts;
}

// Area, centroid and central second moments of a region (holes subtract).
struct Moments {
    double area = 0, cx = 0, cy = 0, xx = 0, yy = 0, xy = 0;

    explicit Moments(const cl::Paths& paths) {
        double a = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        for (const cl::Path& path : paths)
            for (size_t i = 0; i < path.size(); ++i) {
                double x0 = static_cast<double>(path[i].X), y0 = static_cast<double>(path[i].Y);
                const cl::IntPoint& q = path[(i + 1) % path.size()];
                double x1 = static_cast<double>(q.X), y1 = static_cast<double>(q.Y);
                // Each edge forms a triangle with the origin, weighted by this signed cross
                // product; edges of a hole wind the other way and subtract.
                double c = x0 * y1 - x1 * y0;
                a += c;
                sx += (x0 + x1) * c;
                sy += (y0 + y1) * c;
                sxx += (x0 * x0 + x0 * x1 + x1 * x1) * c;
                syy += (y0 * y0 + y0 * y1 + y1 * y1) * c;
                sxy += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * c;
            }
        // A region wound the other way yields every sum negated, so they are flipped together.
        if (a < 0)
            a = -a, sx = -sx, sy = -sy, sxx = -sxx, syy = -syy, sxy = -sxy;
        area = a / 2;
        // The remaining moments stay zero for a degenerate region, which avoids dividing by its
        // area.
        if (area <= 0)
            return;
        cx = sx / (6 * area);
        cy = sy / (6 * area);
        // Moves the second moments from the origin to the centroid by the parallel axis theorem.
        xx = sxx / 12 - area * cx * cx;
        yy = syy / 12 - area * cy * cy;
        xy = sxy / 24 - area * cx * cy;
    }
    // 1 for a disc, towards 0 for a thin sliver.
    double Compactness() const {
        // For a disc xx + yy equals area² / 2π, giving 1. A square scores about 0.95 and a 1 by 10
        // strip about 0.19.
        return area <= 0 ? 0 : area * area / (2 * M_PI * std::max(xx + yy, 1e-9));
    }
};

struct Region {
    cl::Paths paths;   // one outer outline, then its holes
    Rgb colour;        // before shading
    double shade = 0;  // relative lightness change of a facet
    int ellipse = -1;  // the source shape when the region is that whole ellipse
    // Cleared when all trial cuts of a region fail, so that Facet does not pick it again and
    // again.
    bool splittable = true;
    bool settled = false;  // known not to be a speck
};

class Partitioner {
  public:
    Partitioner(const SvgPicture& pic, const PartitionOptions& opt)
        : pic_(pic), opt_(opt), rng_(opt.seed) {
        Box box = ContentBox(pic);
        origin_ = {box.x0, box.y0};
        // Goes from document units straight to grid steps: content 200 units long at size 640 has
        // a picture scale of 3.2 and a scale_ of 320.
        scale_ = PictureScale(pic, opt.size) * kGrid;
        width_ = box.Empty() ? 0 : (box.x1 - box.x0) * scale_ / kGrid;
        height_ = box.Empty() ? 0 : (box.y1 - box.y0) * scale_ / kGrid;
    }

    PiecedPicture Run() {
        VisibleRegions();
        double total = 0;
        for (const Region& r : regions_) total += AreaOf(r.paths);
        // In squared grid steps, like AreaOf. A fully covered 640 by 640 picture at 0.0005 gives
        // 2048000 steps, or 204.8 square picture units.
        minArea_ = opt_.minArea * total;
        AbsorbSpecks();
        CutHoles();
        Facet();
        return Emit();
    }

  private:
    const SvgPicture& pic_;
    const PartitionOptions& opt_;
    std::mt19937 rng_;
    Vec2 origin_;
    double scale_ = 1;  // document units to integer steps
    double width_ = 0, height_ = 0;
    double minArea_ = 0;
    std::vector<Region> regions_;

    double Rand(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }

    // Snaps all shapes to one common grid, with the content's corner at zero, so later operations
    // work on integers.
    cl::Paths ToPaths(const std::vector<Ring>& rings) const {
        cl::Paths out;
        for (const Ring& ring : rings) {
            cl::Path path;
            for (Vec2 p : ring)
                path.push_back({std::llround((p.x - origin_.x) * scale_),
                                std::llround((p.y - origin_.y) * scale_)});
            out.push_back(std::move(path));
        }
        return out;
    }

    // Each shape minus the union of the shapes above it; the parts of one colour joined.
    void VisibleRegions() {
        size_t n = pic_.shapes.size();
        std::vector<cl::Paths> visible(n);
        std::vector<bool> whole(n, false);
        cl::Paths above;
        // Goes from the topmost shape down, so `above` already holds everything drawn over shape
        // i. The decrement in the test keeps the unsigned index from wrapping when there are no
        // shapes.
        for (size_t i = n; i-- > 0;) {
            const SvgShape& s = pic_.shapes[i];
            cl::PolyFillType rule = s.evenOdd ? cl::pftEvenOdd : cl::pftNonZero;
            cl::Paths shape = ToPaths(s.rings);
            // Resolves the shape's own fill rule once, so every later step can use the non-zero
            // rule.
            cl::Paths own = Execute(cl::ctUnion, shape, rule, {});
            visible[i] = Execute(cl::ctDifference, own, cl::pftNonZero, above);
            // An ellipse counts as whole when it lost no area to the shapes above; the small
            // factor allows for floating-point error.
            whole[i] = s.isEllipse && AreaOf(visible[i]) >= AreaOf(own) * (1 - 1e-9);
            above = Execute(cl::ctUnion, above, cl::pftNonZero, own);
        }
        std::vector<std::pair<Rgb, cl::Paths>> byColour;
        for (size_t i = 0; i < n; ++i) {
            if (visible[i].empty())
                continue;
            // Whole ellipses skip the joining by colour, which would lose the index of the source
            // shape that Emit needs.
            if (whole[i]) {
                regions_.push_back({visible[i], pic_.shapes[i].fill, 0, static_cast<int>(i)});
                continue;
            }
            // A linear search keeps colours in order of first appearance, which makes the order of
            // the regions repeatable.
            auto it = std::find_if(byColour.begin(), byColour.end(),
                                   [&](const auto& c) { return c.first == pic_.shapes[i].fill; });
            if (it == byColour.end())
                byColour.push_back({pic_.shapes[i].fill, visible[i]});
            else
                it->second.insert(it->second.end(), visible[i].begin(), visible[i].end());
        }
        // Parts unites what touches and separates what does not, so one colour may give several
        // regions.
        for (auto& [colour, paths] : byColour)
            for (cl::Paths& part : Parts(paths)) regions_.push_back({std::move(part), colour});
    }

    // Shrinks the region by half the minimum width from each side and sees whether anything
    // remains. At 0.75 that is 37.5 steps, so a strip 70 steps wide vanishes while one of 80
    // survives. One wide enough spot is enough to pass.
    bool Thin(const cl::Paths& paths) const {
        cl::ClipperOffset offset;
        offset.AddPaths(paths, cl::jtMiter, cl::etClosedPolygon);
        cl::Paths inner;
        offset.Execute(inner, -opt_.minWidth * kGrid / 2);
        return inner.empty();
    }

    // The regions, other than r and not ellipses, that share a border with r, longest first.
    std::vector<size_t> Neighbours(size_t r) const {
        cl::ClipperOffset offset;
        offset.AddPaths(regions_[r].paths, cl::jtMiter, cl::etClosedPolygon);
        cl::Paths grown;
        // Growing by 4 steps turns a shared border into an overlapping strip whose area is roughly
        // 4 times the border's length. A border of 500 steps scores about 2000, so sorting by area
        // sorts by length.
        offset.Execute(grown, 4);
        Box box = BoxOf(grown);
        std::vector<std::pair<double, size_t>> shared;
        for (size_t i = 0; i < regions_.size(); ++i) {
            // The box test spares the costly polygon intersection for regions that are far apart.
            if (i == r || regions_[i].ellipse >= 0 || !Overlap(box, BoxOf(regions_[i].paths), 0))
                continue;
            double a =
                AreaOf(Execute(cl::ctIntersection, grown, cl::pftNonZero, regions_[i].paths));
            if (a > 0)
                shared.push_back({a, i});
        }
        std::sort(shared.begin(), shared.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<size_t> out;
        for (auto& [a, i] : shared) out.push_back(i);
        return out;
    }

    bool Speck(const Region& r) const {
        return r.ellipse < 0 && (AreaOf(r.paths) < minArea_ || Thin(r.paths));
    }

    // Joins region `speck` into the neighbour `into` when the two make one connected piece.
    bool Join(size_t speck, size_t into) {
        cl::Paths joined =
            Execute(cl::ctUnion, regions_[into].paths, cl::pftNonZero, regions_[speck].paths);
        std::vector<cl::Paths> parts = Parts(joined);
        // Regions that merely come close, or meet at a point, stay separate after the union; both
        // are then left unchanged.
        if (parts.size() != 1)
            return false;
        regions_[into].paths = std::move(parts[0]);
        // The grown region may still be too small or too thin, so it has to be tested again.
        regions_[into].settled = false;
        // Shifts the indices of all later regions, so the caller must not use its neighbour list
        // after a successful join.
        regions_.erase(regions_.begin() + speck);
        return true;
    }

    // Specks and slivers join a neighbour they share a border with, smallest first. A speck
    // that touches nothing along a border vanishes; a sliver that does stays a piece.
    void AbsorbSpecks() {
        // Each pass removes a region or settles one, and a join that unsettles its target also
        // shortens the list, so the loop ends.
        for (;;) {
            int speck = -1;
            double smallest = 1e300;
            for (size_t i = 0; i < regions_.size(); ++i) {
                Region& r = regions_[i];
                if (r.settled)
                    continue;
                double a = AreaOf(r.paths);
                if (!Speck(r))
                    r.settled = true;
                else if (a < smallest) {
                    smallest = a;
                    speck = static_cast<int>(i);
                }
            }
            if (speck < 0)
                return;
            bool joined = false;
            for (size_t into : Neighbours(speck))
                if ((joined = Join(speck, into)))
                    break;
            if (joined)
                continue;
            if (smallest < minArea_)
                regions_.erase(regions_.begin() + speck);
            else
                regions_[speck].settled = true;
        }
    }

    // The parts of `paths` on either side of the line n·p = c, or nothing when a part would be
    // smaller than the smallest piece.
    std::vector<cl::Paths> Cut(const cl::Paths& paths, Vec2 n, double c) const {
        Box b = BoxOf(paths);
        double reach = 4 * (std::hypot(b.x1 - b.x0, b.y1 - b.y0) + 1);
        Vec2 mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
        double along = mid.x * n.x + mid.y * n.y - c;
        // Starts the half-plane at the point of the line nearest the box's middle. For a box from
        // 0 to 100 both ways and the line x = 50, the reach is about 570, so the rectangle spans x
        // from 50 to 620 and y from -520 to 620, well past the region.
        Vec2 foot = mid - n * along, d{-n.y, n.x};
        auto pt = [](Vec2 p) { return cl::IntPoint{std::llround(p.x), std::llround(p.y)}; };
        cl::Path half{pt(foot + d * reach), pt(foot - d * reach), pt(foot - d * reach + n * reach),
                      pt(foot + d * reach + n * reach)};
        std::vector<cl::Paths> parts = Sides(paths, half);
        for (const cl::Paths& part : parts)
            if (AreaOf(part) < minArea_ || Thin(part))
                return {};
        return parts.size() < 2 ? std::vector<cl::Paths>{} : parts;
    }

    void Replace(size_t r, std::vector<cl::Paths> parts, bool shade) {
        // Copied rather than referenced, because the erase below removes the original. The parts
        // go to the end of the list, so index r then means another region.
        Region base = regions_[r];
        base.ellipse = -1;
        regions_.erase(regions_.begin() + r);
        for (cl::Paths& part : parts) {
            base.paths = std::move(part);
            if (shade)
                base.shade = Rand(-1, 1) * FacetShade(base.colour);
            regions_.push_back(base);
        }
    }

    // A straight cut through a hole: across its box, at a quarter, half or three quarters,
    // whichever leaves the larger smallest part.
    void CutHoles() {
        // The cap ends the loop even if a cut leaves a hole behind.
        for (size_t guard = 0; guard < 4096; ++guard) {
            auto r = std::find_if(regions_.begin(), regions_.end(),
                                  [](const Region& g) { return g.paths.size() > 1; });
            if (r == regions_.end())
                return;
            Box hole = BoxOf({r->paths[1]});
            std::vector<cl::Paths> best;
            double bestSmallest = -1;
            for (double f : {0.5, 0.25, 0.75})
                for (bool vertical : {true, false}) {
                    double c = vertical ? hole.x0 + (hole.x1 - hole.x0) * f
                                        : hole.y0 + (hole.y1 - hole.y0) * f;
                    // A rounded position puts the axis-parallel cut on a grid line, so both sides
                    // get the same coordinate.
                    std::vector<cl::Paths> parts =
                        Cut(r->paths, vertical ? Vec2{1, 0} : Vec2{0, 1}, std::round(c));
                    double smallest = 1e300;
                    for (const cl::Paths& p : parts) smallest = std::min(smallest, AreaOf(p));
                    // The emptiness test is needed because a rejected cut leaves `smallest` at
                    // 1e300. On a tie the earlier candidate stays, and the middle is tried first.
                    if (!parts.empty() && smallest > bestSmallest) {
                        bestSmallest = smallest;
                        best = std::move(parts);
                    }
                }
            if (best.empty())  // only crumbs: cut through the middle anyway
                best = ForcedCut(r->paths, hole);
            Replace(static_cast<size_t>(r - regions_.begin()), std::move(best), false);
        }
    }

    // Cuts without the size tests, by clipping with everything left of the hole's middle. The
    // margin of 10 steps keeps the clip's other sides off the region's border.
    std::vector<cl::Paths> ForcedCut(const cl::Paths& paths, const Box& hole) const {
        double c = std::round((hole.x0 + hole.x1) / 2);
        Box b = BoxOf(paths);
        cl::Path left{{static_cast<cl::cInt>(b.x0) - 10, static_cast<cl::cInt>(b.y0) - 10},
                      {static_cast<cl::cInt>(c), static_cast<cl::cInt>(b.y0) - 10},
                      {static_cast<cl::cInt>(c), static_cast<cl::cInt>(b.y1) + 10},
                      {static_cast<cl::cInt>(b.x0) - 10, static_cast<cl::cInt>(b.y1) + 10}};
        return Sides(paths, left);
    }

    // Cuts the largest piece across its principal axis until the target count is met. A few
    // slightly turned and shifted cuts are tried; the one whose worst part is the most compact
    // wins, so facets rarely end as slivers.
    void Facet() {
        while (static_cast<int>(regions_.size()) < opt_.targetPieces) {
            auto [r, largest] = NextToCut();
            // A region below twice the minimum cannot give two parts that both pass Cut.
            if (r < 0 || largest < 2 * minArea_)
                return;
            Moments m(regions_[r].paths);
            // The angle of the longest extent, used as the cut's normal so that the line runs
            // across it. A 400 by 100 box gives angle 0 and thus a vertical cut.
            double principal = 0.5 * std::atan2(2 * m.xy, m.xx - m.yy);
            // The root mean square distance from the centroid, which makes the random shift below
            // proportional to the region's size.
            double spread = std::sqrt((m.xx + m.yy) / m.area);
            std::vector<cl::Paths> best;
            double bestScore = -1;
            for (int attempt = 0; attempt < 6; ++attempt) {
                double angle = principal + Rand(-0.6, 0.6);
                Vec2 n{std::cos(angle), std::sin(angle)};
                double c = m.cx * n.x + m.cy * n.y + Rand(-0.2, 0.2) * spread;
                std::vector<cl::Paths> parts = Cut(regions_[r].paths, n, c);
                // A rejected cut scores -1 and the comparison is strict, so it never becomes the
                // best.
                double score = parts.empty() ? -1 : 1e300;
                for (const cl::Paths& p : parts) score = std::min(score, Moments(p).Compactness());
                if (score > bestScore) {
                    bestScore = score;
                    best = std::move(parts);
                }
            }
            if (best.empty())
                regions_[r].splittable = false;
            else
                Replace(static_cast<size_t>(r), std::move(best), true);
        }
    }

    // The largest splittable region, of a colour below the share asked for when there is one.
    std::pair<int, double> NextToCut() const {
        std::vector<Rgb> colours;
        for (const Region& g : regions_) colours.push_back(g.colour);
        const std::vector<int> classes = ColourShare::Classes(colours);
        // One slot per region, so the class numbers must be below the number of regions.
        std::vector<int> count(regions_.size(), 0);
        for (int c : classes) ++count[c];
        auto largestBelow = [&](double share) {
            const double cap = share * opt_.targetPieces;
            std::pair<int, double> best{-1, 0};
            for (size_t i = 0; i < regions_.size(); ++i) {
                // Counts the piece a cut would add. With a share of 0.25 and a target of 40 the
                // cap is 10: a colour with 9 pieces may be cut, one with 10 is passed over.
                if (!regions_[i].splittable || count[classes[i]] + 1 > cap)
                    continue;
                if (double a = AreaOf(regions_[i].paths); a > best.second && a >= 2 * minArea_)
                    best = {static_cast<int>(i), a};
            }
            return best;
        };
        if (opt_.colourShare > 0)
            for (double share : {opt_.colourShare, ColourShare::kLargest})
                if (auto best = largestBelow(share); best.first >= 0)
                    return best;
        // A share this large switches the cap off, so faceting goes on when no colour is below its
        // limit.
        return largestBelow(1e300);
    }

    // The largest lightness change of a facet of this colour.
    double FacetShade(Rgb colour) const {
        if (ColourShare::Plain(colour))
            return 0;
        // Falls with the square of the count: more facet edges, each fainter, so a big level
        // shows no more faint lines than a small one.
        const double fall = static_cast<double>(opt_.fullShadeUpTo) /
                            std::max({opt_.targetPieces, opt_.fullShadeUpTo, 1});
        return opt_.shade * fall * fall;
    }

    Rgb Shaded(const Region& region) const {
        Rgb c = region.colour;
        auto ch = [&](uint8_t v) {
            // A positive shade mixes towards white, a negative one scales towards black: a channel
            // of 100 becomes 103 at 0.02 and 98 at -0.02.
            double f = region.shade >= 0 ? v + (255 - v) * region.shade : v * (1 + region.shade);
            return static_cast<uint8_t>(std::clamp(std::lround(f), 0L, 255L));
        };
        return {ch(c.r), ch(c.g), ch(c.b)};
    }

    Vec2 ToPicture(Vec2 p) const { return (p - origin_) * (scale_ / kGrid); }

    PiecedPicture Emit() const {
        std::vector<cl::Path> outlines;
        // Ellipses get an empty placeholder so that outlines and regions_ keep the same indices.
        for (const Region& r : regions_)
            outlines.push_back(r.ellipse >= 0 ? cl::Path{} : r.paths[0]);
        // Needs all outlines at once and still as integers, so that points shared by neighbours
        // match exactly before the division by kGrid.
        ShareBorderPoints(outlines);
        PiecedPicture out;
        out.width = width_;
        out.height = height_;
        for (size_t i = 0; i < regions_.size(); ++i) {
            const Region& r = regions_[i];
            Piece piece;
            piece.fill = Shaded(r);
            if (r.ellipse >= 0) {
                // Taken from the source shape, so the centre and radius are not rounded to the
                // grid.
                const SvgShape& s = pic_.shapes[r.ellipse];
                piece.isEllipse = true;
                piece.center = ToPicture(s.center);
                piece.radius = s.radius * (scale_ / kGrid);
            } else {
                for (const cl::IntPoint& p : outlines[i])
                    piece.outline.push_back(
                        {static_cast<double>(p.X) / kGrid, static_cast<double>(p.Y) / kGrid});
            }
            out.pieces.push_back(std::move(piece));
        }
        return out;
    }
};

}  // namespace

double PictureScale(const SvgPicture& picture, double size) {
    Box box = ContentBox(picture);
    double side = box.Empty() ? 0 : std::max(box.x1 - box.x0, box.y1 - box.y0);
    // Content without extent gets scale 1 instead of a division by zero.
    return side > 0 ? size / side : 1;
}

PiecedPicture BuildPieces(const SvgPicture& picture, const PartitionOptions& options) {
    return Partitioner(picture, options).Run();
}

}  // namespace svg2level
