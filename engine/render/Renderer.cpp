#include "engine/render/Renderer.h"

namespace eng {

void Renderer::beginFrame(const Rect&, const Mat4&) {}
void Renderer::render() {}
void Renderer::endFrame() {}

}  // namespace eng
