/*
 * Parses SVG path data with a single forward cursor and collects polygon rings in document units,
 * which FlattenPath then maps through the transform. The tolerance is divided by the transform's
 * largest scale before parsing, so that it holds after the mapping. PathParser::Run picks the
 * command, explicit or implied, and Command moves the current point and extends the open ring;
 * EndSubpath hands a finished ring to the result. Cubics and quadratics go through FlattenCubic,
 * while arcs and whole ellipses take their point count from ArcSegments.
 */
#include "convert/PathFlattener.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "convert/SvgError.h"

namespace svg2level {

namespace {

// Bounds the recursion to 2^16 = 65536 points per cubic, even when a NaN coordinate makes the
// flatness test fail at each level.
constexpr int kMaxDepth = 16;
// An arc gets at most as many segments as a curve's deepest subdivision.
constexpr int kMaxArcSegments = 1 << kMaxDepth;

// Segments that keep an arc of radius r turning `turn` radians within tol of its polygon, at
// least `least`. Radii far above the tolerance (or not finite) would ask for unbounded counts.
int ArcSegments(double turn, double r, double tol, int least) {
    // A chord spanning angle s on radius r strays r(1 - cos(s/2)) from the arc; solving for tol
    // gives s. With r = 100 and tol = 0.5, s is about 0.2, so a full turn takes 32 segments.
    const double step = r > tol ? 2 * std::acos(1 - tol / r) : M_PI / 2;
    const double n = std::ceil(std::abs(turn) / step);
    // Negated so that a NaN count, which fails every comparison, also returns here.
    if (!(n >= least))
        return least;
    // The clamp has to come before the cast: converting a double beyond int's range is undefined.
    return n > kMaxArcSegments ? kMaxArcSegments : static_cast<int>(n);
}

double DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    double len = Length(ab);
    // Coincident ends, as in a loop, give no direction to measure from and would divide by zero
    // below.
    if (len < 1e-12)
        return Length(p - a);
    return std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / len;
}

// Adaptive subdivision: split until the control points lie within tol of the chord.
void FlattenCubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double tol, int depth, Ring& out) {
    if (depth >= kMaxDepth ||
        std::max(DistanceToLine(p1, p0, p3), DistanceToLine(p2, p0, p3)) <= tol) {
        // Only the end point is added, so the caller must already have put p0 in the ring.
        out.push_back(p3);
        return;
    }
    // De Casteljau's split at the middle: m lies on the curve, and the left half is emitted first
    // to keep the points in order.
    Vec2 a = (p0 + p1) * 0.5, b = (p1 + p2) * 0.5, c = (p2 + p3) * 0.5;
    Vec2 d = (a + b) * 0.5, e = (b + c) * 0.5, m = (d + e) * 0.5;
    FlattenCubic(p0, a, d, m, tol, depth + 1, out);
    FlattenCubic(m, e, c, p3, tol, depth + 1, out);
}

// Good for one Run, which moves the rings out. It keeps a reference to the path string, which must
// outlive it.
class PathParser {
  public:
    PathParser(const std::string& d, double tol) : d_(d), tol_(tol) {}

    std::vector<Ring> Run() {
        char cmd = 0;
        for (;;) {
            SkipSeparators();
            if (pos_ >= d_.size())
                break;
            char c = d_[pos_];
            // A letter starts a new command; anything else repeats the last one with new
            // arguments, so "L 1 1 2 2" draws two lines.
            if (std::isalpha(static_cast<unsigned char>(c))) {
                if (cmd == 0 && c != 'M' && c != 'm')
                    Fail("path data must start with a moveto");
                cmd = c;
                ++pos_;
            } else if (cmd == 0) {
                Fail("path data must start with a command");
            } else if (cmd == 'M') {
                cmd = 'L';  // extra pairs after a moveto are linetos
            } else if (cmd == 'm') {
                cmd = 'l';
            } else if (cmd == 'Z' || cmd == 'z') {
                // Closepath reads no arguments, so repeating it here would never advance pos_.
                Fail("numbers after closepath");
            }
            Command(cmd);
        }
        // A last subpath without a closepath is still open at this point.
        EndSubpath();
        return std::move(rings_);
    }

  private:
    const std::string& d_;
    double tol_;
    size_t pos_ = 0;
    // lastCtrl_ means something only while lastCmd_ names a curve; start_ is where a closepath
    // returns to.
    Vec2 cur_, start_, lastCtrl_;
    char lastCmd_ = 0;
    Ring ring_;
    std::vector<Ring> rings_;

    [[noreturn]] void Fail(const std::string& what) const {
        throw SvgError("path data: " + what + " at character " + std::to_string(pos_));
    }

    void SkipSeparators() {
        while (pos_ < d_.size() &&
               (std::isspace(static_cast<unsigned char>(d_[pos_])) || d_[pos_] == ','))
            ++pos_;
    }

    double Number() {
        SkipSeparators();
        const char* begin = d_.c_str() + pos_;
        char* end = nullptr;
        // strtod stops at the first character that cannot continue the number, so "10-5" reads as
        // 10 and then -5.
        double v = std::strtod(begin, &end);
        if (end == begin)
            Fail("expected a number");
        pos_ += static_cast<size_t>(end - begin);
        return v;
    }

    // Takes exactly one digit, since flags may run into the next value: "0110" is flag 0, flag 1
    // and the number 10.
    bool Flag() {
        SkipSeparators();
        if (pos_ < d_.size() && (d_[pos_] == '0' || d_[pos_] == '1'))
            return d_[pos_++] == '1';
        Fail("expected an arc flag");
    }

    Vec2 Point(bool relative) {
        double x = Number();
        double y = Number();
        return relative ? Vec2{cur_.x + x, cur_.y + y} : Vec2{x, y};
    }

    void EndSubpath() {
        // Rings close implicitly, so a final point that repeats the first is dropped: a square
        // drawn back to its start keeps 4 points, not 5.
        if (ring_.size() >= 2 && Length(ring_.front() - ring_.back()) < 1e-9)
            ring_.pop_back();
        if (ring_.size() >= 3)
            rings_.push_back(std::move(ring_));
        // Drops rings that are too short and gives the moved-from vector a defined state again.
        ring_.clear();
    }

    void LineTo(Vec2 p) {
        // The start point is added only when something is drawn, so a bare moveto leaves no ring
        // and drawing can resume after a closepath.
        if (ring_.empty())
            ring_.push_back(cur_);
        ring_.push_back(p);
        cur_ = p;
    }

    void CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
        if (ring_.empty())
            ring_.push_back(cur_);
        FlattenCubic(cur_, c1, c2, p, tol_, 0, ring_);
        lastCtrl_ = c2;
        cur_ = p;
    }

    void QuadTo(Vec2 c, Vec2 p) {
        CubicTo(cur_ + (c - cur_) * (2.0 / 3), p + (c - p) * (2.0 / 3), p);
        // Replaces the cubic control point that CubicTo stored, because a following T must reflect
        // the quadratic's own.
        lastCtrl_ = c;
    }

    void ArcTo(double rx, double ry, double phiDeg, bool large, bool sweep, Vec2 p);

    void Command(char cmd) {
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        switch (up) {
            case 'M':
                EndSubpath();
                cur_ = start_ = Point(rel);
                break;
            case 'L':
                LineTo(Point(rel));
                break;
            case 'H': {
                double x = Number();
                LineTo({rel ? cur_.x + x : x, cur_.y});
                break;
            }
            case 'V': {
                double y = Number();
                LineTo({cur_.x, rel ? cur_.y + y : y});
                break;
            }
            case 'C': {
                // All three points are relative to the same current point, which moves only inside
                // CubicTo.
                Vec2 c1 = Point(rel), c2 = Point(rel), p = Point(rel);
                CubicTo(c1, c2, p);
                break;
            }
            case 'S': {
                bool prevCubic = lastCmd_ == 'C' || lastCmd_ == 'S';
                // Mirrors the control point through the current point: with cur_ (10, 0) and
                // lastCtrl_ (8, 3) it gives (12, -3).
                Vec2 c1 = prevCubic ? cur_ + (cur_ - lastCtrl_) : cur_;
                Vec2 c2 = Point(rel), p = Point(rel);
                CubicTo(c1, c2, p);
                break;
            }
            case 'Q': {
                Vec2 c = Point(rel), p = Point(rel);
                QuadTo(c, p);
                break;
            }
            case 'T': {
                bool prevQuad = lastCmd_ == 'Q' || lastCmd_ == 'T';
                Vec2 c = prevQuad ? cur_ + (cur_ - lastCtrl_) : cur_;
                QuadTo(c, Point(rel));
                break;
            }
            case 'A': {
                double rx = Number(), ry = Number(), phi = Number();
                bool large = Flag(), sweep = Flag();
                ArcTo(rx, ry, phi, large, sweep, Point(rel));
                break;
            }
            case 'Z':
                EndSubpath();
                cur_ = start_;
                break;
            default:
                Fail(std::string("unknown command '") + cmd + "'");
        }
        // Smooth curves reflect the previous control point only after a curve of their kind.
        lastCmd_ = (up == 'Q' || up == 'T' || up == 'C' || up == 'S') ? up : 0;
    }
};

// Endpoint to centre parameterisation of the SVG arc.
void PathParser::ArcTo(double rx, double ry, double phiDeg, bool large, bool sweep, Vec2 p) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Without a radius, or with coincident ends, the centre formula below would divide by zero.
    if (rx < 1e-12 || ry < 1e-12 || Length(p - cur_) < 1e-12) {
        LineTo(p);
        return;
    }
    double phi = phiDeg * M_PI / 180, cs = std::cos(phi), sn = std::sin(phi);
    double dx = (cur_.x - p.x) / 2, dy = (cur_.y - p.y) / 2;
    double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
    double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // The radii are too short to span the ends, so both grow by the same factor until they just
    // reach. Radii of 5 with ends 20 apart give lambda 4 and radii of 10.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can push num slightly below zero when the radii only just reach. The sign picks one
    // of the two possible centres.
    double k = std::sqrt(std::max(0.0, num / den)) * (large == sweep ? -1 : 1);
    double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    Vec2 c{cs * cx1 - sn * cy1 + (cur_.x + p.x) / 2, sn * cx1 + cs * cy1 + (cur_.y + p.y) / 2};
    double t1 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double t2 = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx);
    double dt = t2 - t1;
    // Turns the difference into the direction asked for: from 170 to -170 degrees is -340, which
    // becomes 20 for a positive sweep.
    if (sweep && dt < 0)
        dt += 2 * M_PI;
    if (!sweep && dt > 0)
        dt -= 2 * M_PI;
    int n = ArcSegments(dt, std::max(rx, ry), tol_, 1);
    if (ring_.empty())
        ring_.push_back(cur_);
    for (int i = 1; i < n; ++i) {
        double t = t1 + dt * i / n;
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        ring_.push_back({c.x + cs * ex - sn * ey, c.y + sn * ex + cs * ey});
    }
    // The given end point is used instead of a computed one, so the next segment starts exactly on
    // it.
    ring_.push_back(p);
    cur_ = p;
}

}  // namespace

std::vector<Ring> FlattenPath(const std::string& d, const Affine& transform, double tolerance) {
    // The floor avoids a division by zero for a transform that collapses everything. At scale 4, a
    // tolerance of 0.5 is parsed as 0.125.
    double scale = std::max(transform.MaxScale(), 1e-12);
    std::vector<Ring> rings = PathParser(d, tolerance / scale).Run();
    for (Ring& ring : rings)
        for (Vec2& p : ring) p = transform.Apply(p);
    return rings;
}

Ring FlattenEllipse(Vec2 center, Vec2 radius, const Affine& transform, double tolerance) {
    const double r = std::max(radius.x, radius.y) * transform.MaxScale();
    const int n = ArcSegments(2 * M_PI, r, tolerance, 8);
    Ring ring;
    // Stops before n, since the point at a full turn would repeat the first.
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        ring.push_back(transform.Apply(
            {center.x + radius.x * std::cos(t), center.y + radius.y * std::sin(t)}));
    }
    return ring;
}

}  // namespace svg2level
