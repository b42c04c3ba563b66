#include "engine/platform/EglHeadlessContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/GLDriverPin.h"

namespace eng {

namespace {

bool fail(const char* step) {
    engineLog("EglHeadlessContext", std::string(step) + " failed (EGL error " + std::to_string(eglGetError()) + ")");
    return false;
}

// The surfaceless platform needs no display server; without the extension fall back to the default.
EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY) return display;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

int s_liveContexts = 0;  // contexts on the shared display; the last one to go terminates it

}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(int width, int height, const GLContextAttrs& attrs) {
    if (width <= 0 || height <= 0) {
        engineLog("EglHeadlessContext", "size must be positive");
        return nullptr;
    }
    std::unique_ptr<EglHeadlessContext> context(new EglHeadlessContext());
    if (!context->init(width, height, attrs)) return nullptr;
    return context;
}

bool EglHeadlessContext::init(int width, int height, const GLContextAttrs& attrs) {
    m_display = openDisplay();
    if (m_display == EGL_NO_DISPLAY) return fail("eglGetDisplay");
    if (!eglInitialize(m_display, nullptr, nullptr)) {
        m_display = EGL_NO_DISPLAY;
        return fail("eglInitialize");
    }
    ++s_liveContexts;
    pinGLDriverLibraries();
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, attrs.redBits, EGL_GREEN_SIZE, attrs.greenBits,
                                       EGL_BLUE_SIZE, attrs.blueBits, EGL_ALPHA_SIZE, attrs.alphaBits,
                                       EGL_DEPTH_SIZE, attrs.depthBits, EGL_STENCIL_SIZE, attrs.stencilBits,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(m_display, configAttributes, &config, 1, &count) || count == 0) {
        return fail("eglChooseConfig");
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) return fail("eglCreateContext");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttributes);
    if (m_surface == EGL_NO_SURFACE) return fail("eglCreatePbufferSurface");
    m_width = width;
    m_height = height;
    return makeCurrent();
}

EglHeadlessContext::~EglHeadlessContext() {
    if (m_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    // The display is shared by every context of the process. With the last one it goes too, and
    // with it the driver's worker threads: none may still run when the program ends.
    if (--s_liveContexts == 0) {
        pinGLDriverLibraries();  // and whatever the driver loaded since the first context
        eglTerminate(m_display);
        eglReleaseThread();
    }
}

void EglHeadlessContext::swapBuffers() { glFinish(); }

bool EglHeadlessContext::makeCurrent() {
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) return fail("eglMakeCurrent");
    return true;
}

}  // namespace eng
