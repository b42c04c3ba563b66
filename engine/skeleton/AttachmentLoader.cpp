/*
 * Binds an attachment to the atlas region its path names, and leaves it untouched when there is
 * none.
 */
#include "engine/skeleton/AttachmentLoader.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

namespace eng::skel {

bool AttachmentLoader::configureAttachment(Attachment& attachment) const {
    AtlasRegion* region = m_atlas.findRegion(attachment.getPath());
    if (!region) return false;
    attachment.setRegion(region);
    // The type check is what makes the static_cast valid.
    if (attachment.getType() == AttachmentType::Region) static_cast<RegionAttachment&>(attachment).updateOffset();
    return true;
}

}  // namespace eng::skel
