#include "engine/platform/SdlGLContext.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/GLDriverPin.h"

namespace eng {

namespace {

bool fail(const char* step) {
    engineLog("SdlGLContext", std::string(step) + " failed: " + SDL_GetError());
    return false;
}

bool isSocket(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// SDL's video system joins the session bus (for input methods and the screen saver). With no
// session bus, libdbus starts one for the X display through dbus-launch: a bus that outlives the
// program, or, where dbus-launch is missing, an error text libdbus never frees, which the leak
// check reports at exit. The address "disabled:" makes the attempt fail at once; SDL then does
// without both, as it would with no bus anyway.
void keepDbusFromLaunchingASessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && isSocket(std::string(runtime) + "/bus")) return;  // libdbus finds that one
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

std::unique_ptr<SdlGLContext> SdlGLContext::create(const std::string& title, int width, int height,
                                                   const GLContextAttrs& attrs) {
    if (width <= 0 || height <= 0) {
        engineLog("SdlGLContext", "size must be positive");
        return nullptr;
    }
    std::unique_ptr<SdlGLContext> context(new SdlGLContext());
    if (!context->init(title, width, height, attrs)) return nullptr;
    return context;
}

bool SdlGLContext::init(const std::string& title, int width, int height, const GLContextAttrs& attrs) {
    // SDL counts the users of its video system: each window takes one and gives it back when it
    // goes, so with the last window the video system and the GL driver's threads go too.
    keepDbusFromLaunchingASessionBus();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL_InitSubSystem(video)");
    m_videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return fail("SDL_CreateWindow");
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return fail("SDL_GL_CreateContext");
    pinGLDriverLibraries();
    SDL_GL_SetSwapInterval(1);
    return makeCurrent();
}

SdlGLContext::~SdlGLContext() {
    pinGLDriverLibraries();  // and whatever the driver loaded since the context was made
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlGLContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0) return fail("SDL_GL_MakeCurrent");
    return true;
}

void SdlGLContext::swapBuffers() { SDL_GL_SwapWindow(m_window); }

bool SdlGLContext::isOnScreen() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

Size SdlGLContext::getSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace eng
