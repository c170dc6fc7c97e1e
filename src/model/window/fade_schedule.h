// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The closing fade: 86 steps that each lower the opacity by 3 (never below 0) and
// then wait 2 ms, so that from fully opaque the window is clear at the 85th step.

#include <algorithm>
#include <vector>

namespace tarvik::model {

inline constexpr int FadeStepCount = 86;
inline constexpr int FadeStepSize = 3;
inline constexpr int FadeStepDelay = 2; // milliseconds after each step

// The opacity (0 to 255) after each step, starting from `opacity`.
inline std::vector<int> FadeSchedule(int opacity) {
    std::vector<int> steps;
    steps.reserve(FadeStepCount);
    for (int i = 0; i < FadeStepCount; ++i) {
        if (opacity > 0)
            opacity = std::max(opacity - FadeStepSize, 0);
        steps.push_back(opacity);
    }
    return steps;
}

} // namespace tarvik::model
