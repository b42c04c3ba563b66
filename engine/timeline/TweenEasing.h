#pragma once

#include <vector>

namespace eng {

// The easing of a keyframe by its tween type:
//   0 (and any unknown type) none    1-3 sine in, out, in-out     4-6 quadratic     7-9 cubic
//   10-12 quartic     13-15 quintic     16-18 exponential     19-21 circle     22 elastic in
//   23 back out     24 back in-out     25-27 bounce in, out, in-out
//   kTweenCustom      a cubic Bezier curve from (0, 0) to (1, 1) through the control points
//                     X1, Y1, X2, Y2 (four values), or through P0..P3 (eight values); with any
//                     other count, none
constexpr int kTweenCustom = -1;

float tweenEase(int tweenType, float t, const std::vector<float>& points);

}  // namespace eng
