/*
 * Keeps attachments in a map that owns them, so adding under a slot and name already taken
 * destroys the attachment held there before.
 */
#include "engine/skeleton/Skin.h"

namespace eng::skel {

void Skin::addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    m_attachments[{slotIndex, name}] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = m_attachments.find({slotIndex, name});
    return it == m_attachments.end() ? nullptr : it->second.get();
}

}  // namespace eng::skel
