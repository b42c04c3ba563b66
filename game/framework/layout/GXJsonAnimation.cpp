/*
 * Holds one action per node as a pattern and runs clones of it, leaving the stored action
 * unstarted. Stopping and the playing test find the runs by the tag taken when the action was
 * added.
 */
#include "game/framework/layout/GXJsonAnimation.h"

#include <new>

GXJsonAnimation* GXJsonAnimation::create(const std::string& name, bool loop) {
    auto* animation = new (std::nothrow) GXJsonAnimation(name, loop);
    if (animation) animation->autorelease();
    return animation;
}

void GXJsonAnimation::addNodeAction(eng::Node* node, eng::Action* action) {
    if (!node || !action) return;
    m_entries.push_back(Entry{node, action, action->getTag()});
}

void GXJsonAnimation::playAnimation(bool stopAll) {
    for (const Entry& entry : m_entries) {
        // Each entry stops before it runs, so of two entries with the same node and tag only the
        // later one is left playing.
        if (stopAll) {
            entry.node->stopAllActions();
        } else {
            entry.node->stopAllActionsByTag(entry.tag);
        }
        eng::Action* run = entry.action->clone();
        if (!run) continue;
        run->setTag(entry.tag);
        entry.node->runAction(run);
    }
}

void GXJsonAnimation::stopAnimation() {
    for (const Entry& entry : m_entries) entry.node->stopAllActionsByTag(entry.tag);
}

bool GXJsonAnimation::isAnimationPlaying() const {
    for (const Entry& entry : m_entries) {
        if (entry.node->getActionByTag(entry.tag)) return true;
    }
    return false;
}
