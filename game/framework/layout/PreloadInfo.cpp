/*
 * Holds one request's data and answers whether a layout already occurs in its nesting chain.
 */
#include "game/framework/layout/PreloadInfo.h"

#include <algorithm>
#include <utility>

#include "game/framework/layout/PreloadJsonResourceInfo.h"

PreloadInfo::PreloadInfo(std::string file, std::string atlasFile, void* userData, Callback callback)
    : file(std::move(file)), atlasFile(std::move(atlasFile)), userData(userData), callback(std::move(callback)) {}

// Defined here because the unique_ptr member needs the complete PreloadJsonResourceInfo type to
// delete it.
PreloadInfo::~PreloadInfo() = default;

bool PreloadInfo::isInNestingChain(const std::string& layout) const {
    return layout == file || std::find(nestedIn.begin(), nestedIn.end(), layout) != nestedIn.end();
}
