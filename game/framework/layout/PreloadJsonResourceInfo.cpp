/*
 * Gathers what a task finds in ordered sets and a map, so a name added twice stays one entry.
 */
#include "game/framework/layout/PreloadJsonResourceInfo.h"

#include <utility>

#include "engine/io/FileUtils.h"

PreloadJsonResourceInfo::PreloadJsonResourceInfo(std::unique_ptr<PreloadInfo> request)
    : m_request(std::move(request)) {}

void PreloadJsonResourceInfo::addImage(const std::string& file) {
    if (eng::FileUtils::getInstance()->isFileExist(file)) m_images.insert(file);
}

void PreloadJsonResourceInfo::addSkeleton(const std::string& skeleton, const std::string& atlas) {
    // emplace leaves an existing entry alone, so the first atlas given for a skeleton is kept.
    m_skeletons.emplace(skeleton, atlas);
}

void PreloadJsonResourceInfo::addNestedLayout(const std::string& file) { m_nestedLayouts.insert(file); }
