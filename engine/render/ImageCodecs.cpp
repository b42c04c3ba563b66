/*
 * Holds the size check and the refusal texts that the PNG and JPEG decoders share, so both word a
 * refusal alike.
 */
#include "engine/render/ImageCodecs.h"

namespace eng {

namespace {

std::string sizeText(uint64_t width, uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string checkDimensions(uint64_t width, uint64_t height, int maxDimension) {
    if (width == 0 || height == 0) return "unsupported size " + sizeText(width, height);
    // The limit itself is allowed: with a maximum of 8192, a width of 8192 passes and 8193 is
    // refused.
    if (width > uint64_t(maxDimension) || height > uint64_t(maxDimension)) {
        return "its size " + sizeText(width, height) + " is beyond the maximum texture size " +
               std::to_string(maxDimension);
    }
    return "";
}

std::string describeOverclaim(uint64_t width, uint64_t height, size_t size) {
    return "it claims " + sizeText(width, height) + " pixels, more than its " + std::to_string(size) +
           " bytes can hold";
}

}  // namespace eng
