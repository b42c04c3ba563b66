#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace eng {

// An action that takes no time: its single step calls update(1), where subclasses do their
// work, and it is done. Sequences and repeats call update(1) once when they reach it.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;       // null unless the action can reverse

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;       // a Hide
    void update(float t) override;

private:
    Show() = default;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;       // a Show
    void update(float t) override;

private:
    Hide() = default;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;    // flips again
    void update(float t) override;

private:
    ToggleVisibility() = default;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    explicit Place(const Vec2& position) : m_position(position) {}

    Vec2 m_position;
};

// Calls a function. A reversed sequence calls it too, so reverse() is a copy.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);   // null for an empty function
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}

    std::function<void()> m_function;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);  // null for an empty function
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}

    std::function<void(Node*)> m_function;
};

// Removes the node from its parent, by default with cleanup (which stops this action too).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

}  // namespace eng
