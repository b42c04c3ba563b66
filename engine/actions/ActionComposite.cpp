/*
 * Combines actions into one that runs them in order, together or repeatedly. The finite
 * combinations turn progress into seconds with their current total duration, pass each child its
 * own local progress, and then recompute the total, because a child may change its duration when
 * it starts or updates. The endless one forwards frame time to its inner action instead. A child
 * can stop its parent from inside a call, so m_target is tested after child updates before
 * anything else is touched. Cloning and reversing build new children and give up when one of them
 * yields null.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <new>

#include "engine/actions/ActionCreate.h"

namespace eng {

namespace {

// The actions as owning pointers, or empty (with one log line) when the list is unusable.
std::vector<RefPtr<FiniteTimeAction>> adoptActions(const std::vector<FiniteTimeAction*>& actions, const char* op) {
    if (actions.empty()) {
        engineLog(op, "no actions");
        return {};
    }
    // One null rejects the whole list, so the classes below can use their children without null
    // checks.
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        engineLog(op, "inner action is null");
        return {};
    }
    return std::vector<RefPtr<FiniteTimeAction>>(actions.begin(), actions.end());
}

// Clones (or reverses) every action; empty when one of them cannot be.
template <typename Transform>
std::vector<RefPtr<FiniteTimeAction>> mapActions(const std::vector<RefPtr<FiniteTimeAction>>& actions,
                                                 Transform transform) {
    std::vector<RefPtr<FiniteTimeAction>> result;
    result.reserve(actions.size());
    for (const auto& action : actions) {
        FiniteTimeAction* mapped = transform(action.get());
        // create() refuses empty lists, so an empty result here can only mean that a child failed.
        if (!mapped) return {};
        result.emplace_back(mapped);
    }
    return result;
}

FiniteTimeAction* cloneOf(const FiniteTimeAction* action) { return action->clone(); }
FiniteTimeAction* reverseOf(const FiniteTimeAction* action) { return action->reverse(); }

// True when the playhead has reached the end of a span; t >= 1 means the parent is at its end.
bool reachedEnd(float t, float time, float end) { return t >= 1.0f || time + kTimeEpsilonF >= end; }

}  // namespace

// ---- Sequence ----

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : m_actions(std::move(actions)) {
    // An index equal to the count means no child is running, so stop() before a start leaves the
    // children alone.
    m_current = m_actions.size();
    float total = 0.0f;
    for (const auto& action : m_actions) total += action->getDuration();
    m_duration = total;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto adopted = adoptActions(actions, "Sequence::create");
    if (adopted.empty()) return nullptr;
    return autoreleased(new (std::nothrow) Sequence(std::move(adopted)));
}

Sequence* Sequence::clone() const {
    auto cloned = mapActions(m_actions, cloneOf);
    return cloned.empty() ? nullptr : autoreleased(new (std::nothrow) Sequence(std::move(cloned)));
}

Sequence* Sequence::reverse() const {
    auto reversed = mapActions(m_actions, reverseOf);
    if (reversed.empty()) {
        engineLog("Sequence::reverse", "an inner action cannot reverse");
        return nullptr;
    }
    // Both steps are needed to play backwards: A then B becomes reversed B, then reversed A.
    std::reverse(reversed.begin(), reversed.end());
    return autoreleased(new (std::nothrow) Sequence(std::move(reversed)));
}

// The total is the time used by finished children, plus the running child's duration read afresh,
// plus the cached sum of those still waiting.
void Sequence::refreshDuration() {
    float current = m_current < m_actions.size() ? m_actions[m_current]->getDuration() : 0.0f;
    m_duration = m_currentStart + current + m_restDuration;
}

// An index equal to the count is valid: it marks the sequence as finished, with nothing left to
// start and a rest of 0.
void Sequence::advanceTo(size_t index) {
    m_current = index;
    // Children that have not started keep their duration, so their sum holds until the next move.
    float rest = 0.0f;
    for (size_t i = index + 1; i < m_actions.size(); ++i) rest += m_actions[i]->getDuration();
    m_restDuration = rest;
    if (index < m_actions.size()) m_actions[index]->startWithTarget(m_target);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_currentStart = 0.0f;
    advanceTo(0);
    // Comes after advanceTo(), since the first child may pick its duration while starting.
    refreshDuration();
}

void Sequence::stop() {
    // Just the running child needs stopping: earlier ones were stopped when they finished and
    // later ones have not started.
    if (m_current < m_actions.size()) m_actions[m_current]->stop();
    m_current = m_actions.size();
    ActionInterval::stop();
}

// With children of 1 s and 2 s, t = 0.5 gives time 1.5: the first child is finished,
// m_currentStart becomes 1, and the second gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    float time = t * m_duration;
    size_t count = m_actions.size();
    // Finish every child the playhead has passed; the last one keeps running while it has a
    // duration, so that it can take the overshoot of an ease.
    while (m_current < count) {
        FiniteTimeAction* child = m_actions[m_current].get();
        float duration = child->getDuration();
        bool last = m_current + 1 == count;
        // A last child of zero duration is finished here like the others; left running, it would
        // be updated again on each later frame.
        if (!reachedEnd(t, time, m_currentStart + duration) || (last && duration > 0.0f)) break;
        child->update(1.0f);
        if (!m_target) return;  // the child stopped this sequence
        child->stop();
        // Adds the duration read before the final update, the same value the end test used.
        m_currentStart += duration;
        advanceTo(m_current + 1);
    }
    if (m_current < count) {
        FiniteTimeAction* child = m_actions[m_current].get();
        float local = progressIn(time, m_currentStart, child->getDuration());
        // Swinging back before the running child's start would give negative progress; it is held
        // at 0 except for the first child, which has no finished child before it.
        child->update(m_current > 0 ? std::max(local, 0.0f) : local);
        if (!m_target) return;
    }
    // Done last, so a changed child duration affects the conversion from progress to seconds from
    // the next update on.
    refreshDuration();
}

// ---- Spawn ----

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : m_actions(std::move(actions)), m_finished(m_actions.size(), false) {
    m_duration = longestDuration();
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto adopted = adoptActions(actions, "Spawn::create");
    if (adopted.empty()) return nullptr;
    return autoreleased(new (std::nothrow) Spawn(std::move(adopted)));
}

Spawn* Spawn::clone() const {
    auto cloned = mapActions(m_actions, cloneOf);
    return cloned.empty() ? nullptr : autoreleased(new (std::nothrow) Spawn(std::move(cloned)));
}

// With children of 3 s and 1 s, the reversed 1 s child is put behind a delay of 2 s, so both end
// at 3 s. A child that cannot reverse makes the whole result null.
Spawn* Spawn::reverse() const {
    // Played backwards, a shorter child runs at the end: wait for the difference first.
    float longest = longestDuration();
    auto reversed = mapActions(m_actions, [longest](const FiniteTimeAction* action) -> FiniteTimeAction* {
        FiniteTimeAction* back = action->reverse();
        if (!back || action->getDuration() >= longest) return back;
        return Sequence::create(DelayTime::create(longest - action->getDuration()), back);
    });
    if (reversed.empty()) {
        engineLog("Spawn::reverse", "an inner action cannot reverse");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) Spawn(std::move(reversed)));
}

float Spawn::longestDuration() const {
    float longest = 0.0f;
    for (const auto& action : m_actions) longest = std::max(longest, action->getDuration());
    return longest;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Cleared on each start, because the previous run or stop() left the flags set.
        m_finished[i] = false;
        m_actions[i]->startWithTarget(target);
    }
    m_duration = longestDuration();
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Finished children were already stopped in update(), so they are skipped here.
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float time = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* child = m_actions[i].get();
        float duration = child->getDuration();
        // Children as long as the whole spawn take progress unclamped and are not marked finished,
        // so they can follow an ease past 1 and back. Shorter ones, and those of zero duration,
        // are finished once.
        if (duration > 0.0f && duration >= m_duration) {
            child->update(progressIn(time, 0.0f, duration));
        } else if (reachedEnd(t, time, duration)) {
            m_finished[i] = true;
            child->update(1.0f);
            if (m_target) child->stop();
        } else {
            child->update(time / duration);
        }
        // stop() has already dealt with the remaining children, so the loop must not update them.
        if (!m_target) return;  // a child stopped this spawn
    }
    m_duration = longestDuration();
}

// ---- Repeat ----

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : m_inner(action), m_times(times) {
    // Counting all runs as done marks the action as not running until startWithTarget() resets the
    // count.
    m_completed = times;
    m_duration = action->getDuration() * static_cast<float>(times);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!checkInner(action, "Repeat::create")) return nullptr;
    return autoreleased(new (std::nothrow) Repeat(action, times));
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* inner = m_inner->clone();
    return inner ? autoreleased(new (std::nothrow) Repeat(inner, m_times)) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = m_inner->reverse();
    if (!inner) {
        engineLog("Repeat::reverse", "the inner action cannot reverse");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) Repeat(inner, m_times));
}

// Finished runs count with the time they really took, the rest with the inner action's current
// duration. For 3 runs of 2 s, after the first this is 2 + 2 * 2 = 6.
void Repeat::refreshDuration() {
    unsigned left = m_times - m_completed;
    m_duration = m_runStart + m_inner->getDuration() * static_cast<float>(left);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_runStart = 0.0f;
    // With zero times the inner action is never started, and stop() and update() skip it because
    // the completed count already equals m_times.
    if (m_times > 0) m_inner->startWithTarget(target);
    refreshDuration();
}

void Repeat::stop() {
    if (m_completed < m_times) m_inner->stop();
    m_completed = m_times;
    ActionInterval::stop();
}

// For 3 runs of 2 s, t = 0.75 gives time 4.5: two runs are finished, m_runStart is 4, and the
// third run gets 0.5 / 2 = 0.25.
void Repeat::update(float t) {
    float time = t * m_duration;
    // Finish every run the playhead has passed; the last keeps running while it has a duration.
    while (m_completed < m_times) {
        float duration = m_inner->getDuration();
        bool last = m_completed + 1 == m_times;
        if (!reachedEnd(t, time, m_runStart + duration) || (last && duration > 0.0f)) break;
        m_inner->update(1.0f);
        if (!m_target) return;  // the inner action stopped this repeat
        m_inner->stop();
        m_runStart += duration;
        // The count goes up before the test, so the inner action is not started again after its
        // last run.
        if (++m_completed < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_completed < m_times) {
        float local = progressIn(time, m_runStart, m_inner->getDuration());
        // Negative progress reaches the inner action during the first run only; later runs hold at
        // their start.
        m_inner->update(m_completed > 0 ? std::max(local, 0.0f) : local);
        if (!m_target) return;
    }
    refreshDuration();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!checkInner(action, "RepeatForever::create")) return nullptr;
    return autoreleased(new (std::nothrow) RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* inner = m_inner->clone();
    return inner ? autoreleased(new (std::nothrow) RepeatForever(inner)) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) {
        engineLog("RepeatForever::reverse", "the inner action cannot reverse");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) RepeatForever(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

// The inner action keeps its own elapsed time. Looping lets one long frame complete several runs,
// and m_target is tested again each time because the inner step may have stopped this action.
void RepeatForever::step(float dt) {
    m_inner->step(dt);
    while (m_target && m_inner->isDone()) {
        // Taken before the restart, as it belongs to the run just ended: 1.3 s elapsed in a 1 s
        // run carries 0.3 s over.
        float overflow = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A zero-length run would loop without end: one run per frame is enough.
        if (overflow <= 0.0f || m_inner->getDuration() <= 0.0f) break;
        m_inner->step(overflow);
    }
}

}  // namespace eng
