/*
 * Keeps the one pointer through which the engine finds the live application, and the surface
 * attributes, which are static and so can be set before any instance exists.
 */
#include "engine/platform/Application.h"

#include <cassert>

namespace eng {

Application* Application::s_instance = nullptr;
GLContextAttrs Application::s_glContextAttrs;

Application::Application() {
    assert(!s_instance && "a host creates exactly one application");
    s_instance = this;
}

Application::~Application() {
    // Only the registered instance clears the pointer.
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { s_glContextAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return s_glContextAttrs; }

}  // namespace eng
