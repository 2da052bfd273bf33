#pragma once
// Finds parts of a level picture that look cut flat by the picture's frame, the mark of an
// icon whose leaf or tuft was drawn straight along its own box: a straight outline run on the
// frame's top, left or right side (a tenth-ish of the picture, not a whole side) that ends in a
// sharp corner at one end and runs out tangentially at the other, a half-lens cut along the
// frame. A flat base (the bottom) is the usual way a subject stands and is not looked at.
// Some subjects have such sides by design (a cheese wedge's cut face, a car's flank); the
// asset check allows those by a reviewed list.
//
//   for (const FrameCutCheck::Cut& cut : FrameCutCheck::Find(picture)) ... cut.side ...
#include <string>
#include <vector>

#include "puzzle/LevelPicture.h"

class FrameCutCheck {
  public:
    // Outline corners this close to a side of the frame (picture units) lie on it.
    static constexpr float kOnFrame = 0.05f;
    // Runs on the frame from this to this fraction of the picture's larger side are looked at.
    static constexpr float kShortestRun = 0.05f;
    static constexpr float kLongestRun = 0.5f;
    // An outline leaving a run's end at least this far from the frame's line (degrees) turns a
    // corner there; at most kRunOut, it runs out along the frame.
    static constexpr float kCorner = 60;
    static constexpr float kRunOut = 25;

    struct Cut {
        std::string side;        // "top", "left" or "right"
        float from = 0, to = 0;  // the run along the side, picture units
    };
    // The picture's cut runs, side by side (top, left, right), each side from its start.
    static std::vector<Cut> Find(const LevelPictureData& picture);
};
