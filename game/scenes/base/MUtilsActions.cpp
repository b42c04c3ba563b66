// Canned node animations and particles along Bézier paths.
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Node.h"
#include "game/framework/touch/GXBase.h"
#include "game/platform/GXLog.h"
#include "game/scenes/base/MUtils.h"

namespace {

// One hop rises 20 units in 0.2 seconds and drops the same distance in 0.2 seconds, so a full hop
// takes 0.4 seconds and ends where it began.
constexpr float kHopHeight = 20.0f;
constexpr float kHopHalfTime = 0.2f;
constexpr float kSegmentTime = 0.5f;  // per path segment when no total is given
constexpr float kHolderLinger = 0.5f;  // the particles' last lives after the path ends

// The enabled state follows the visibility, but only for nodes that convert to GXBase; a plain
// node just changes its visibility.
void setVisibleAndEnabled(eng::Node* node, bool visible) {
    node->setVisible(visible);
    if (GXBase* interactive = GXBase::convertToGXBase(node)) interactive->setEnabled(visible, false);
}

// A call that shows or hides the child "shadow" of the node it runs on, when there is one.
eng::CallFuncN* shadowVisible(bool visible) {
    // The child is looked up when the call runs, not when it is created, so a shadow added or
    // removed in between is handled. Only the flag is captured; the node comes from the action.
    return eng::CallFuncN::create([visible](eng::Node* node) {
        if (eng::Node* shadow = node->getChildByName("shadow")) shadow->setVisible(visible);
    });
}

// A holder node under `parent`, named after the particle file, carrying the started particle.
eng::Node* particleHolder(eng::Node* parent, const std::string& file, int z) {
    eng::Node* holder = eng::Node::create();
    if (!holder) return nullptr;
    // The holder carries the file name so that runActionParticle can find it again with
    // getChildByName.
    parent->addChild(holder, z, file);
    GXUtils::playParticle(file, holder, 0, false, false, eng::Vec2::ZERO);
    return holder;
}

}  // namespace

// The scale is relative: with factor 1.1 a node at scale 2 grows to 2.2 in one second and returns
// to 2 in the next. The reversed action undoes the growth, so the size does not drift over the
// cycles.
void MUtils::runActionBreathing(eng::Node* node, float factor) {
    if (!node) return;
    eng::ScaleBy* grow = eng::ScaleBy::create(1.0f, factor);
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(grow, grow->reverse())));
}

// A count of -1 hops forever with eased moves and leaves the shadow alone; a positive count uses
// plain moves, so 3 takes 1.2 seconds. Zero and other negative counts start nothing.
void MUtils::runActionJump(eng::Node* node, int times) {
    if (!node) return;
    eng::MoveBy* up = eng::MoveBy::create(kHopHalfTime, eng::Vec2(0.0f, kHopHeight));
    eng::MoveBy* down = eng::MoveBy::create(kHopHalfTime, eng::Vec2(0.0f, -kHopHeight));
    if (times == -1) {
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::EaseBackIn::create(up), eng::EaseBackOut::create(down))));
    } else if (times > 0) {
        // The shadow is a child and would rise with the node, so it is hidden for each hop and
        // shown again on landing. The cast to unsigned relies on the check that times is positive.
        node->runAction(
            eng::Repeat::create(eng::Sequence::create(shadowVisible(false), up, down, shadowVisible(true)), unsigned(times)));
    }
}

// The node rises 30, then sinks 100 while fading, and is removed after 0.7 seconds, 70 below its
// start. A caller must not use its pointer after that unless it holds a reference.
void MUtils::runActionFalling(eng::Node* node) {
    if (!node) return;
    node->runAction(eng::Sequence::create(
        eng::MoveBy::create(0.2f, eng::Vec2(0.0f, 30.0f)),
        eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2(0.0f, -100.0f)), eng::FadeOut::create(0.5f)),
        eng::RemoveSelf::create()));
}

// A zero or negative delay takes effect before the call returns; a positive one leaves the present
// visibility unchanged until the time is up.
void MUtils::runActionVisible(eng::Node* node, bool visible, float delay) {
    if (!node) return;
    if (delay <= 0.0f) {
        setVisibleAndEnabled(node, visible);
        return;
    }
    // Input is switched off for the whole wait, even when the node is to be shown, and the delayed
    // call then sets the final state.
    if (GXBase* interactive = GXBase::convertToGXBase(node)) interactive->setEnabled(false, false);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFuncN::create([visible](eng::Node* target) {
                                              setVisibleAndEnabled(target, visible);
                                          })));
}

GXActionLists MUtils::readBezierActionPlist(const std::string& file, float totalDuration, bool closed) {
    GXActionLists lists = GXUtils::readBezierActionPlist(file, totalDuration, closed);
    for (auto& list : lists) {
        // A list of 5 actions with a total of 2 seconds gives a share of 0.4, so the four segments
        // after the placement take 1.6 seconds together. With no entry beyond the placement the
        // loop does not run and the share goes unused.
        const float share = totalDuration / float(list.size());  // the placement counts as one
        for (size_t i = 1; i < list.size(); ++i) list[i]->setDuration(share);
    }
    return lists;
}

// Without a path file the particle stays at `position` in a reusable holder. With one, each path
// gets a temporary holder that moves along it and removes itself, and `position` is not used.
void MUtils::runActionParticle(eng::Node* node, const std::string& particleFile, const eng::Vec2& position, int z,
                               const std::string& pathFile, float duration, bool closed) {
    if (!node) {
        gxLog("runActionParticle", "no node for " + particleFile);
        return;
    }
    if (pathFile.empty()) {
        // A repeated call with the same file finds the earlier holder, moves it and restarts its
        // particle instead of stacking a second one. A reused holder already has a parent, so it
        // keeps its old z.
        eng::Node* holder = node->getChildByName(particleFile);
        if (!holder) holder = eng::Node::create();
        if (!holder) return;
        if (!holder->getParent()) node->addChild(holder, z, particleFile);
        holder->setPosition(position);
        auto* running = dynamic_cast<eng::ParticleSystem*>(holder->getChildByName(particleFile));
        if (running) {
            running->resetSystem();
        } else {
            GXUtils::playParticle(particleFile, holder, 0, false, false, eng::Vec2::ZERO);
        }
        return;
    }
    const GXActionLists paths = duration > 0.0f ? readBezierActionPlist(pathFile, duration, closed)
                                                : GXUtils::readBezierActionPlist(pathFile, kSegmentTime, closed);
    for (const auto& path : paths) {
        eng::Node* holder = particleHolder(node, particleFile, z);
        if (!holder) continue;
        std::vector<eng::FiniteTimeAction*> steps;
        // The steps are bare pointers; `paths` keeps the actions alive until the sequence has been
        // built and started.
        for (const auto& action : path) steps.push_back(action.get());
        // The file name is captured by value because this call runs long after the method has
        // returned. Stopping ends the emission only, so particles already in the air can live out
        // the delay that follows.
        steps.push_back(eng::CallFuncN::create([particleFile](eng::Node* target) {
            auto* particle = dynamic_cast<eng::ParticleSystem*>(target->getChildByName(particleFile));
            if (particle && particle->isActive()) particle->stopSystem();
        }));
        steps.push_back(eng::DelayTime::create(kHolderLinger));
        // The removal must come last: it takes the particle away together with its holder.
        steps.push_back(eng::RemoveSelf::create());
        holder->runAction(eng::Sequence::create(steps));
    }
}
