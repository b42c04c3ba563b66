/*
 * Puts custom pictures on skeleton slots, overwrites atlas pixels and fades slots. setSlotTexture
 * wraps a picture in a one-region atlas and hangs the resulting attachment on the slot.
 * m_ownAttachments owns the atlas, loader and attachment together, since the slot itself gets only
 * a plain pointer. setSlotAttachmentTexture works differently: it keeps the attachment and writes
 * into the texture page under it. Fades are queued by slotFadeTo and move only when
 * updateSlotFades is called with the elapsed time.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/NamedTextures.h"
#include "engine/skeleton/RegionAttachment.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/platform/GXLog.h"

// Slot pictures and slot opacity of GXSkeletonAnimation.

namespace {

// The atlas of one picture that fills its page; a flipped one is mirrored vertically (pictures
// taken from render textures are upside down).
bool writeSingleRegionAtlas(char (&buffer)[512], const std::string& page, const std::string& format, float w, float h,
                            bool flipped) {
    // The shared tail of the format is either the complete unflipped ending or an empty string, in
    // which case the flipped ending is appended below. A flipped 64 by 32 picture gets orig 64,
    // -32 and offset 0, -32, while its size stays 64, 32.
    const int length = std::snprintf(
        buffer, sizeof buffer,
        "\n%s\nformat: %s\nfilter: Linear,Linear\nrepeat: none\ngxattachment\n  rotate: false\n  xy: 0, 0\n"
        "  size: %f, %f\n  orig: %f, %f\n%s",
        page.c_str(), format.c_str(), w, h, w, flipped ? -h : h, flipped ? "" : "  offset: 0, 0\n  index: -1\n");
    // snprintf returns the length the full text would have needed, so a result of 512 or more
    // means the text was cut off and the atlas is unusable.
    if (length < 0 || static_cast<size_t>(length) >= sizeof buffer) return false;
    if (!flipped) return true;
    const size_t used = static_cast<size_t>(length);
    const int tail = std::snprintf(buffer + used, sizeof buffer - used, "  offset: 0, %f\n  index: -1\n", -h);
    return tail > 0 && used + static_cast<size_t>(tail) < sizeof buffer;
}

}  // namespace

// Gives the attachment whose box a new picture should take. The setup attachment comes first, so
// the box does not depend on what the slot happens to show; the current attachment serves only
// when the setup names none or it is not found.
eng::skel::Attachment* GXSkeletonAnimation::templateAttachment(const eng::skel::Slot& slot) const {
    const std::string& setupName = slot.getData().attachmentName;
    if (!setupName.empty()) {
        if (eng::skel::Attachment* setup = getSkeleton()->getAttachment(slot.getData().index, setupName)) return setup;
    }
    return slot.getAttachment();
}

// Destroys the slot's picture if this object made it. An attachment that came with the skeleton
// matches no entry and is left in place.
void GXSkeletonAnimation::disposeSlotAttachment(const std::string& slotName) {
    eng::skel::Slot* slot = findSlot(slotName);
    if (!slot) return;
    for (auto it = m_ownAttachments.begin(); it != m_ownAttachments.end(); ++it) {
        if (it->attachment.get() != slot->getAttachment()) continue;
        // The slot and the bindings hold plain pointers to the picture, so they are cleared before
        // the erase below frees it.
        slot->setAttachment(nullptr);
        // Bindings that followed this picture follow the bone alone from now on.
        for (BoneBinding& binding : m_boneBindings) {
            if (binding.attachment == it->attachment.get()) binding.attachment = nullptr;
        }
        // The erase invalidates the iterator, which is why the loop ends here.
        m_ownAttachments.erase(it);
        return;
    }
}

void GXSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
    disposeSlotAttachment(slotName);
    // Empties the slot even when it held one of the skeleton's own attachments, which the call
    // above leaves alone.
    if (eng::skel::Slot* slot = findSlot(slotName)) slot->setAttachment(nullptr);
}

void GXSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& imageFile,
                                         const std::string& format, bool flipped) {
    eng::skel::Slot* slot = findSlot(slotName);
    if (!slot) return;
    // The old picture goes before the new one is loaded. If a later step fails, a slot that had a
    // custom picture is left empty, while one showing a skeleton attachment keeps it.
    disposeSlotAttachment(slotName);
    // Registered names win over files, which lets the texture overload pass a key instead of a
    // path.
    eng::Texture2D* texture = eng::skel::NamedTextures::get(imageFile);
    if (!texture) texture = eng::TextureCache::getInstance()->addImage(imageFile);
    if (!texture) {
        gxLog("setSlotTexture", "no picture " + imageFile);
        return;
    }
    const eng::Size size = texture->getContentSize();
    char text[512];
    if (!writeSingleRegionAtlas(text, imageFile, format, size.width, size.height, flipped)) {
        gxLog("setSlotTexture", "file name too long: " + imageFile);
        return;
    }
    OwnAttachment own;
    own.atlas = eng::skel::Atlas::createFromText(text, "", imageFile);
    if (!own.atlas || !own.atlas->loadTextures()) return;
    // The loader is built on this atlas, so both are kept in the same entry for as long as the
    // picture lives.
    own.loader = std::make_unique<eng::skel::AttachmentLoader>(*own.atlas);
    own.attachment = std::make_unique<eng::skel::RegionAttachment>("gxattachment");
    eng::skel::RegionAttachment& picture = *own.attachment;
    // The new picture is stretched into the box of the one it replaces.
    const eng::skel::Attachment* model = templateAttachment(*slot);
    if (model && model->getType() == eng::skel::AttachmentType::Region) {
        const auto& region = static_cast<const eng::skel::RegionAttachment&>(*model);
        picture.x = region.x;
        picture.y = region.y;
        picture.scaleX = region.scaleX;
        picture.scaleY = region.scaleY;
        picture.rotation = region.rotation;
        picture.width = region.width;
        picture.height = region.height;
    } else {
        // No box to fill: the picture at its own size on the slot's bone.
        picture.width = size.width;
        picture.height = size.height;
    }
    if (!own.loader->configureAttachment(picture)) return;
    // The slot gets the address of the heap object. Moving the entry into the vector, or the
    // vector growing later, moves only the owning pointer, so this address stays valid.
    slot->setAttachment(&picture);
    m_ownAttachments.push_back(std::move(own));
}

void GXSkeletonAnimation::setSlotTexture(const std::string& slot, eng::Texture2D* texture, bool flipped) {
    if (!texture) return;
    // The texture is registered just for the duration of the call, so that the lookup by name
    // finds it. The key is removed again whether or not the picture could be set.
    eng::skel::NamedTextures::add(kSlotTextureKey, texture);
    setSlotTexture(slot, kSlotTextureKey, "RGBA8888", flipped);
    eng::skel::NamedTextures::remove(kSlotTextureKey);
}

// Looks for the named attachment, then the one now shown, then the setup one. An unknown name is
// therefore not an error: it falls through to the current attachment.
eng::skel::Attachment* GXSkeletonAnimation::findSlotAttachment(const eng::skel::Slot& slot,
                                                                const std::string& name) const {
    if (!name.empty()) {
        if (eng::skel::Attachment* named = getSkeleton()->getAttachment(slot.getData().index, name)) return named;
    }
    if (slot.getAttachment()) return slot.getAttachment();
    const std::string& setupName = slot.getData().attachmentName;
    return setupName.empty() ? nullptr : getSkeleton()->getAttachment(slot.getData().index, setupName);
}

// Replaces the pixels of the attachment's region on its atlas page. The page is shared, so
// everything drawn from that region changes, not just this slot.
bool GXSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                                   eng::Image* image) {
    const eng::skel::Slot* slot = findSlot(slotName);
    if (!slot) return false;
    const eng::skel::Attachment* attachment = findSlotAttachment(*slot, attachmentName);
    if (!attachment || !attachment->getRegion()) return false;
    const eng::skel::AtlasRegion& region = *attachment->getRegion();
    eng::Texture2D* page = region.page->getTexture();
    if (!page) return false;
    // The region's u and v are fractions of the page: 0.25 on a page 1024 pixels wide gives 256.
    // Rounding matters because a float product slightly below 256 would be cut to 255.
    const int left = static_cast<int>(std::lround(page->getPixelsWide() * region.u));
    const int top = static_cast<int>(std::lround(page->getPixelsHigh() * region.v));
    // A rotated region lies on its side on the page, so a 100 by 40 region covers 40 by 100 pixels
    // there. The picture must have that turned size too.
    const int width = region.rotate ? region.height : region.width;
    const int height = region.rotate ? region.width : region.height;
    if (image && (image->getWidth() != width || image->getHeight() != height)) {
        gxLog("setSlotAttachmentTexture", "picture size differs from the region " + region.name);
        return false;
    }
    // Without a picture the region becomes a transparent hole.
    std::vector<uint8_t> zeros;
    // Four bytes for each pixel: a hole of 40 by 100 takes 16000 bytes.
    if (!image) zeros.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return page->updateWithData(image ? image->getData() : zeros.data(), left, top, width, height);
}

bool GXSkeletonAnimation::setSlotAttachmentTexture(const std::string& slot, const std::string& attachment,
                                                   const std::string& imageFile) {
    eng::RefPtr<eng::Image> image(new (std::nothrow) eng::Image());
    if (!image) return false;
    // The RefPtr holds its own reference, so the one from new is given up and the image dies with
    // the RefPtr.
    image->release();
    // A failed load has to stop here, because passing a null image on would blank the region.
    if (!image->initWithImageFile(imageFile)) return false;
    return setSlotAttachmentTexture(slot, attachment, image.get());
}

// ---- opacity ----

void GXSkeletonAnimation::setSlotOpacity(const std::string& slotName, int opacity) {
    // Maps 0 to 255 onto an alpha of 0 to 1, so 51 becomes 0.2. The value is not clamped.
    if (eng::skel::Slot* slot = findSlot(slotName)) slot->color.a = static_cast<float>(opacity) / 255.0f;
}

int GXSkeletonAnimation::getSlotOpacity(const std::string& slotName) const {
    const eng::skel::Slot* slot = findSlot(slotName);
    // The cast drops the fraction: an alpha of 0.5 gives 127.5 and reads as 127. An unknown slot
    // reads as fully opaque.
    return slot ? static_cast<int>(slot->color.a * 255.0f) : 255;
}

void GXSkeletonAnimation::slotFadeTo(const std::string& slotName, float duration, int opacity) {
    eng::skel::Slot* slot = findSlot(slotName);
    // The duration divides the speed below, so zero and negative values are turned away before
    // anything changes.
    if (!slot || duration <= 0.0f || getSlotOpacity(slotName) == opacity) return;
    // Keeps at most one fade per slot; two would both move the same alpha.
    stopSlotFadeTo(slotName);
    const float target = static_cast<float>(opacity) / 255.0f;
    // Speed is signed alpha per second. Going from 1.0 to opacity 51 (0.2) in 2 seconds gives
    // -0.4.
    m_slotFades.push_back({slot, (target - slot->color.a) / duration, target});
}

// Leaves the alpha where the fade had brought it. Stopping at the first match is enough, since a
// slot has no more than one fade.
void GXSkeletonAnimation::stopSlotFadeTo(const std::string& slotName) {
    const eng::skel::Slot* slot = findSlot(slotName);
    for (auto it = m_slotFades.begin(); it != m_slotFades.end(); ++it) {
        if (it->slot == slot) {
            m_slotFades.erase(it);
            return;
        }
    }
}

void GXSkeletonAnimation::clearSlotFadeTo() { m_slotFades.clear(); }

// Advances each fade by dt seconds. The slots are used without a check, so they must outlive their
// fades; clearSlotFadeTo drops all fades at once.
void GXSkeletonAnimation::updateSlotFades(float dt) {
    for (auto it = m_slotFades.begin(); it != m_slotFades.end();) {
        float& alpha = it->slot->color.a;
        alpha += it->speed * dt;
        // The sign of the speed tells from which side the target is approached. At -0.4 per
        // second, a step of 0.5 takes 0.3 to 0.1, which is past a target of 0.2.
        const bool reached = it->speed > 0.0f ? alpha >= it->target : alpha <= it->target;
        if (reached) {
            // Removes the overshoot, so the fade ends exactly on its target.
            alpha = it->target;
            it = m_slotFades.erase(it);
        } else {
            ++it;
        }
    }
}
