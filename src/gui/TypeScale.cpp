/*
 * Finds the first ladder step strictly below a size: 36 gives 32, and 26 or less gives 24.
 */
#include "gui/TypeScale.h"

#include <initializer_list>

namespace gui {

float TypeScale::StepBelow(float size) {
    for (float step : {kTitle, kHeading, kButton, kBody, kCaption})
        if (step < size)
            return step;
    return kSmallest;
}

}  // namespace gui
