#pragma once

#include <string>

#include "engine/base/Color.h"

namespace nodes_test {

// Colours of the atlas pictures.
inline const eng::Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kYellow(255, 255, 0, 255), kMagenta(255, 0, 255, 255), kClear(0, 0, 0, 0);

// Writes a 64 x 32 atlas picture and its plist into `directory`:
//   "plain.png"    16 x 8 at (0, 0): quadrants red, green (top), blue, yellow (bottom)
//   "turned.png"   the same picture stored turned 90 degrees clockwise at (20, 0)
//   "trimmed.png"  8 x 8 magenta at (32, 0), trimmed from a 16 x 16 source whose
//                  bottom-right quarter it was (offset (4, -4))
// `format` is the plist format (1, 2 or 3; format 1 cannot say "rotated" and leaves out
// "turned.png"; format 3 also gives "plain.png" the alias "plain-alias.png").
// `textureName` is what the plist names as its texture. Returns the plist's full path.
std::string writeAtlas(const std::string& directory, int format, const std::string& textureName = "atlas.png");

}  // namespace nodes_test
