#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/framework/layout/PreloadInfo.h"

// What one preload task found in its files and still has to do: the pictures to load into the
// texture cache, the skeletons to put into the skeleton-data cache, and the layouts nested in it
// (each becomes a task of its own). Filled on a worker, then handed to the main thread; never
// shared by two threads at once.
class PreloadJsonResourceInfo {
public:
    explicit PreloadJsonResourceInfo(std::unique_ptr<PreloadInfo> request);

    PreloadInfo& getRequest() const { return *m_request; }
    const std::string& getFile() const { return m_request->file; }

    void addImage(const std::string& file);  // only a file that exists
    void addSkeleton(const std::string& skeleton, const std::string& atlas);  // a skeleton is kept once
    void addNestedLayout(const std::string& file);
    void clearNestedLayouts() { m_nestedLayouts.clear(); }

    const std::set<std::string>& getImages() const { return m_images; }
    const std::map<std::string, std::string>& getSkeletons() const { return m_skeletons; }  // file -> atlas
    const std::set<std::string>& getNestedLayouts() const { return m_nestedLayouts; }
    int getSkeletonCount() const { return static_cast<int>(m_skeletons.size()); }
    int getNestedLayoutCount() const { return static_cast<int>(m_nestedLayouts.size()); }

    bool isDone() const { return m_done; }  // the skeletons are in the cache
    void setDone() { m_done = true; }

private:
    std::unique_ptr<PreloadInfo> m_request;
    std::set<std::string> m_images;
    std::map<std::string, std::string> m_skeletons;
    std::set<std::string> m_nestedLayouts;
    bool m_done = false;
};
