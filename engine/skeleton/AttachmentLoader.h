#pragma once

#include "engine/skeleton/Attachment.h"

namespace eng::skel {

class Atlas;

// Gives attachments their pictures from one atlas (not owned; it must outlive the loader and
// the attachments).
class AttachmentLoader {
public:
    explicit AttachmentLoader(Atlas& atlas) : m_atlas(atlas) {}

    Atlas& getAtlas() const { return m_atlas; }
    // Finds the region named by the attachment's path and sets it (a region attachment also
    // recomputes its corners); false when the atlas has no such region.
    bool configureAttachment(Attachment& attachment) const;

private:
    Atlas& m_atlas;
};

}  // namespace eng::skel
