#pragma once
// The sizes text comes in, in design units. Every package takes its font sizes from this
// ladder, and a text that does not fit its box steps down it (Text's Shrink) instead of
// shrinking by fractions, so rows of one kind keep one size.

namespace gui {

struct TypeScale {
    static constexpr float kTitle = 64;
    static constexpr float kHeading = 44;
    static constexpr float kButton = 36;
    static constexpr float kBody = 32;
    static constexpr float kCaption = 26;
    // Nothing is shown smaller.
    static constexpr float kSmallest = 24;

    // The next size of the ladder below `size`; kSmallest at the bottom.
    static float StepBelow(float size);
};

}  // namespace gui
