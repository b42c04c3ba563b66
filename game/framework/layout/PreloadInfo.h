#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PreloadJsonResourceInfo;

// One queued preload request: a layout file, or a skeleton file with its atlas. A request that
// carries a resource info is the second pass of a task (its skeletons still go into the cache).
class PreloadInfo {
public:
    using Callback = std::function<void(const std::string& file, void* userData)>;

    PreloadInfo(std::string file, std::string atlasFile, void* userData, Callback callback);
    ~PreloadInfo();
    PreloadInfo(const PreloadInfo&) = delete;
    PreloadInfo& operator=(const PreloadInfo&) = delete;

    bool isSkeleton() const { return !atlasFile.empty(); }
    // Whether `layout` is this request's file or one of the layouts it was found nested in.
    bool isInNestingChain(const std::string& layout) const;

    std::string file;       // the layout, or the skeleton file
    std::string atlasFile;  // "" for a layout
    void* userData;         // not owned: handed back in the callback and both notifications
    Callback callback;      // may be empty
    std::vector<std::string> nestedIn;  // the layouts that led to this one, outermost first
    std::unique_ptr<PreloadJsonResourceInfo> resourceInfo;  // set for the second pass only
};
