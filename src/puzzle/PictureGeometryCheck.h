#pragma once
// Geometry checks of a level picture for `tessa --check-assets`: the pieces' outlines have exact
// edges, and the pieces tile the picture.
//  - a staircase is a run of short edges that are each horizontal or vertical and turn between
//    the two, the mark of a picture traced on a grid;
//  - the coverage is measured on a grid of sample points: where two pieces cover one point they
//    overlap; an uncovered point that is enclosed by the picture, in a hole too small or too thin
//    to be part of the design, is a gap;
//  - the shapes are centred in the file's "Rect": the same margin left and right, and top and
//    bottom (the converter writes the shapes' own box, margin 0).
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "puzzle/LevelPicture.h"

class PictureGeometryCheck {
  public:
    // Edges shorter than this (picture units) count as steps; runs of this many steps refuse.
    static constexpr float kShortEdge = 4;
    static constexpr int kLongestStaircase = 4;
    // Overlaps and gaps above these fractions of the covered area refuse. The shipped pictures
    // measure at most 0.0014 % of overlap (exact ellipses over the polygons their neighbours
    // were cut by) and 0.007 % of gap (hairline gaps of the artwork); one piece moved by one
    // unit overlaps its neighbours on about 0.05 %.
    static constexpr double kLargestOverlap = 0.0001;
    static constexpr double kLargestGap = 0.0002;
    // An enclosed uncovered area below this fraction of the covered area is a gap, not a hole
    // of the design (the smallest hole of a shipped picture is 0.2 %). A missing piece larger
    // than that cannot be told from a hole of the design.
    static constexpr double kSmallestHole = 0.001;

    // The longest staircase run of a closed outline.
    static int StaircaseRun(const std::vector<glm::vec2>& outline);

    struct Coverage {
        double covered = 0;  // area covered by some piece
        double overlap = 0;  // area covered more than once, counted once per extra piece
        double gap = 0;      // area of the gaps
    };
    // `step`: distance of the sample points, in picture units.
    static Coverage Measure(const LevelPictureData& picture, float step);

    // Largest difference between opposite margins, in picture units, that still counts centred.
    static constexpr float kCentring = 1;
    // The difference between the left and right margins and between the top and bottom margins
    // of the shapes in "Rect".
    static glm::vec2 OffCentre(const LevelPictureData& picture);

    // Appends the picture's problems, each starting with `where`.
    static void Check(const LevelPictureData& picture, const std::string& where,
                      std::vector<std::string>& problems);
};
