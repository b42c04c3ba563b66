/*
 * Applies changes that take no time: showing, hiding, toggling or placing a node, calling a
 * function, removing the node. step() marks the action done and passes 1 to update(), where each
 * subclass does its work on m_target. The static create() functions pass new objects through
 * autoreleased(), and clone() makes a fresh action with the same arguments. Show and Hide are each
 * other's reverse.
 */
#include "engine/actions/ActionInstant.h"

#include <new>

#include "engine/actions/ActionCreate.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

// ---- ActionInstant ----

ActionInstant* ActionInstant::reverse() const { return nullptr; }

// Clearing m_done lets the same object run again when it is restarted, for example by a repeat.
void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    // Set before update(), so step() touches no member of this object once the subclass's work has
    // run.
    m_done = true;
    update(1.0f);
}

// ---- visibility ----

Show* Show::create() { return autoreleased(new (std::nothrow) Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new (std::nothrow) Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new (std::nothrow) ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

// ---- Place ----

Place* Place::create(const Vec2& position) { return autoreleased(new (std::nothrow) Place(position)); }
Place* Place::clone() const { return create(m_position); }

// The node's old position is not kept, so Place leaves reverse() at the base class's null.
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

// ---- calls ----

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!function) {
        engineLog("CallFunc::create", "function is empty");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) CallFunc(std::move(function)));
}

// Skips the check in create(), since an empty function never gets as far as m_function.
CallFunc* CallFunc::clone() const { return autoreleased(new (std::nothrow) CallFunc(m_function)); }
CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    // The call may stop this action and drop the last other reference to it.
    RefPtr<CallFunc> keep(this);
    m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!function) {
        engineLog("CallFuncN::create", "function is empty");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) CallFuncN(std::move(function)));
}

CallFuncN* CallFuncN::clone() const { return autoreleased(new (std::nothrow) CallFuncN(m_function)); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float) {
    // Holds the action while m_function runs, since destroying it would destroy the function
    // object in mid-call.
    RefPtr<CallFuncN> keep(this);
    m_function(m_target);
}

// ---- RemoveSelf ----

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new (std::nothrow) RemoveSelf(cleanup)); }
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

void RemoveSelf::update(float) {
    // m_cleanup is read before the call and no member after it, as the removal may stop this
    // action.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace eng
