#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"

// Skeleton data shared between skeleton nodes: the runtime's data, the atlas it was read with and
// the attachment loader made for that atlas. Releasing the last reference disposes all three.
// Made on any thread (the cache's loaders); referenced and released on the main thread.
class GXSkeletonData : public eng::Ref {
public:
    GXSkeletonData(std::unique_ptr<eng::skel::SkeletonData> data, std::unique_ptr<eng::skel::Atlas> atlas,
                   std::unique_ptr<eng::skel::AttachmentLoader> loader)
        : m_atlas(std::move(atlas)), m_loader(std::move(loader)), m_data(std::move(data)) {}

    eng::skel::SkeletonData* getSkeletonData() const { return m_data.get(); }
    eng::skel::Atlas* getAtlas() const { return m_atlas.get(); }
    eng::skel::AttachmentLoader* getAttachmentLoader() const { return m_loader.get(); }

private:
    // Declared so that the data (whose attachments point into the atlas) goes first.
    std::unique_ptr<eng::skel::Atlas> m_atlas;
    std::unique_ptr<eng::skel::AttachmentLoader> m_loader;
    std::unique_ptr<eng::skel::SkeletonData> m_data;
};
