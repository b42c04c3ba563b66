#pragma once

#include <string>

namespace host {

// Saves what the running scene shows as a PNG, at the frame size.
class Screenshot {
public:
    static bool save(const std::string& path);  // false with one log line when nothing could be captured or written
};

}  // namespace host
