/*
 * Builds a frame animation out of numbered picture files and plays it on the sprite. initAni loads
 * the files into m_animation, which the sprite keeps, so playAni can wrap it in a fresh action as
 * often as wanted. Both playAni forms first go through stopAni and mark what they run with
 * kAniTag, the one tag stopAni looks for. The form without an action needs an initAni that left
 * frames behind.
 */
#include "game/framework/nodes/GXSpriteAni.h"

#include <cstdio>
#include <new>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "game/platform/GXLog.h"

GXSpriteAni* GXSpriteAni::create(const std::string& file) {
    return make(new (std::nothrow) GXSpriteAni(),
                [&](GXSpriteAni* s) { return s->initWithFile(file, true); });
}

// Pads with zeros up to the width and never cuts: "walk", 7, 3 gives "walk007.png", while 1234
// with 3 digits gives "walk1234.png". A minus sign counts towards the width.
std::string GXSpriteAni::aniFileName(const std::string& prefix, long long number, int digits) {
    // The format is fixed and the width is bounded, so the number always fits the buffer.
    char text[32];
    // Clamped here as well because callers can come in without initAni's check; printf would read
    // a negative width as left-justify and pad with spaces.
    int width = digits < 0 ? 0 : (digits > kMaxDigits ? kMaxDigits : digits);
    std::snprintf(text, sizeof text, "%0*lld", width, number);
    return prefix + text + ".png";
}

void GXSpriteAni::initAni(const std::string& prefix, int count, float delayPerFrame, unsigned loops,
                          bool restoreFrame, int firstNumber, int digits) {
    // Done before the arguments are checked, so a refused call also ends with nothing playing and
    // no old animation.
    stopAllActions();
    m_animation.reset();
    if (count < 0) {
        gxLog("GXSpriteAni::initAni", "count must be zero or more");
        return;
    }
    if (digits < 0 || digits > kMaxDigits) {
        gxLog("GXSpriteAni::initAni", "digits must be 0 to " + std::to_string(kMaxDigits));
        return;
    }
    std::vector<eng::SpriteFrame*> frames;
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // The sum is made in long long, so a firstNumber near the int limit cannot overflow. With
    // firstNumber 5 and count 3 the files are 5, 6 and 7; if 6 is missing, two frames remain and
    // no gap is held for it.
    for (int i = 0; i < count; ++i) {
        // The file lookup logs a missing picture; the animation goes on without it.
        eng::Texture2D* texture =
            cache->addImage(aniFileName(prefix, static_cast<long long>(firstNumber) + i, digits));
        if (!texture) continue;
        eng::Rect whole(0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                        static_cast<float>(texture->getPixelsHigh()));
        eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, whole);
        if (frame) frames.push_back(frame);
    }
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, delayPerFrame, loops);
    if (!animation) return;  // it has logged why
    animation->setRestoreOriginalFrame(restoreFrame);
    m_animation = animation;
}

void GXSpriteAni::playAni(bool loop, bool restoreFirst, bool reverse) {
    stopAni(restoreFirst);
    // Covers a refused initAni as well as a count of 0 or files that all failed to load. The
    // previous run has been stopped by then.
    if (!m_animation || m_animation->getFrameCount() == 0) {
        gxLog("GXSpriteAni::playAni", "no animation frames to play");
        return;
    }
    eng::ActionInterval* animate = eng::Animate::create(m_animation.get());
    // Reversed before the endless wrapper goes round it, so each cycle runs backwards.
    if (animate && reverse) animate = animate->reverse();
    if (!animate) return;
    eng::Action* action = loop ? static_cast<eng::Action*>(eng::RepeatForever::create(animate)) : animate;
    if (!action) return;
    // The tag belongs on the outermost action, the one given to runAction, or stopAni would miss a
    // looping animation.
    action->setTag(kAniTag);
    runAction(action);
}

void GXSpriteAni::playAni(eng::Action* action, bool restoreFirst) {
    stopAni(restoreFirst);
    if (!action) {
        gxLog("GXSpriteAni::playAni", "action is null");
        return;
    }
    // Overwrites any tag the caller had put on the action.
    action->setTag(kAniTag);
    runAction(action);
}

void GXSpriteAni::stopAni(bool restore) {
    stopActionByTag(kAniTag);
    if (restore) restoreToOriginalFrame();
}

void GXSpriteAni::restoreToOriginalFrame() {
    if (m_spriteFileName.empty()) return;
    loadSpriteTexture(m_spriteFileName, false, true);
}
