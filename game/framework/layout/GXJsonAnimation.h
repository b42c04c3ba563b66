#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// One named animation of an older-format layout: an engine action per node, all carrying the
// animation's tag. Playing runs a copy of each node's action, so an animation can be played any
// number of times. The nodes are retained: a node a scene removed from the layout is animated
// off-screen rather than through a dangling pointer. Main thread only.
class GXJsonAnimation : public eng::Ref {
public:
    static GXJsonAnimation* create(const std::string& name, bool loop);  // autoreleased, or null

    // Adds `action` (retained) for `node`; its runs carry the action's tag.
    void addNodeAction(eng::Node* node, eng::Action* action);
    void setDuration(float seconds) { m_duration = seconds; }

    // Runs each node's action after stopping all the node's actions (stopAll) or only this
    // animation's earlier run.
    void playAnimation(bool stopAll);
    void stopAnimation();            // stops this animation's actions on every node
    bool isAnimationPlaying() const; // some node still runs one of them

    const std::string& getName() const { return m_name; }
    bool isLoop() const { return m_loop; }
    float getDuration() const { return m_duration; }
    size_t getNodeCount() const { return m_entries.size(); }

private:
    struct Entry {
        eng::RefPtr<eng::Node> node;
        eng::RefPtr<eng::Action> action;
        int tag;
    };

    GXJsonAnimation(const std::string& name, bool loop) : m_name(name), m_loop(loop) {}

    std::string m_name;
    bool m_loop;
    float m_duration = 0.0f;
    std::vector<Entry> m_entries;
};
