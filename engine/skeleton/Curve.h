#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace eng::skel {

// How a timeline moves from each key to the next: straight, holding the key's value until the
// next (stepped), or along a Bézier from (0, 0) to (1, 1) with two control points.
class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };

    void resize(size_t segments);  // one per key except the last; all linear
    void setStepped(size_t segment);
    void setBezier(size_t segment, float cx1, float cy1, float cx2, float cy2);
    // The eased fraction for a fraction `percent` (0..1) of the way through the segment.
    float apply(size_t segment, float percent) const;

private:
    static constexpr size_t kSamples = 16;  // points along each Bézier, x y pairs
    struct Segment {
        Kind kind = Kind::Linear;
        std::array<float, kSamples * 2> samples{};
    };
    std::vector<Segment> m_segments;
};

}  // namespace eng::skel
