#pragma once

#include <functional>

namespace eng {

// A function run when the queue executes, in its sorted place, after everything drawn before it
// has reached GL. It may draw with GL and change state through GLStateCache; GL state it changes
// directly must be restored (or GLStateCache::invalidate() called). It must not record commands
// or call Renderer::render().
struct CustomCommand {
    float globalZ = 0.0f;
    std::function<void()> func;
};

}  // namespace eng
