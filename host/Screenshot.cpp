#include "host/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"

namespace host {

bool Screenshot::save(const std::string& path) {
    eng::RefPtr<eng::Image> image(eng::Image::create());
    if (!eng::ScreenCapture::captureScreen(*image)) return false;
    // The screen is opaque, so the picture is written without alpha.
    if (!image->saveToFile(path, false)) {
        eng::engineLog("Screenshot", "cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace host
