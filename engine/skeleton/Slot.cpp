/*
 * Switches the shown attachment; setting the same one again keeps the deform.
 */
#include "engine/skeleton/Slot.h"

namespace eng::skel {

void Slot::setAttachment(Attachment* attachment) {
    if (attachment == m_attachment) return;
    m_attachment = attachment;
    deform.clear();
}

}  // namespace eng::skel
