// GXBase: the life of a finger — hit test, began / moved / ended / cancelled, the pinch of a
// second finger, and ending a touch by code.

#include <cmath>
#include <string>

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/framework/touch/GXBase.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;

// Keeps the node alive while its handlers run: a callback may remove it from the scene.
using KeepAlive = eng::RefPtr<eng::Node>;

}  // namespace

// A custom rect is tested either in node space, where it moves, scales and turns with the node, or
// in world space, where it stays put on the screen. Without one the node's content rect decides.
bool GXBase::containsTouchLocation(eng::Touch* touch) {
    eng::Node* node = nodeInstance();
    if (m_customizeTouchRectEnabled) {
        const eng::Vec2 point =
            m_customizeTouchRectInNode ? node->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        return m_customizeTouchRect.containsPoint(point);
    }
    return getContentRectInNode().containsPoint(node->convertToNodeSpace(touch->getLocation()));
}

eng::Vec2 GXBase::locationInParent(const eng::Touch* touch) const {
    eng::Node* parent = nodeInstance()->getParent();
    // A node can lose its parent in the middle of a touch, for instance when a handler removes it.
    // The last known location then stands in, so offsets do not jump.
    return parent ? parent->convertToNodeSpace(touch->getLocation()) : m_lastTouchInParent;
}

// Building an event also updates state: m_maxWorldOffset grows here and does not shrink until the
// next startTracking. A finger that went 40 to the right and came back to 5 reports a
// worldOffset.x of 5 and a maxWorldOffset.x of 40. The delta is right only while
// m_lastTouchInWorld still holds the previous move, which is why touchMoved updates it last.
GXTouchEvent GXBase::makeEvent(eng::Touch* touch) {
    const eng::Vec2 world = touch->getLocation();
    GXTouchEvent event;
    event.location = locationInParent(touch);
    event.offset = event.location - m_touchStartInParent;
    event.worldOffset = world - m_touchStartInWorld;
    m_maxWorldOffset.x = std::max(m_maxWorldOffset.x, std::fabs(event.worldOffset.x));
    m_maxWorldOffset.y = std::max(m_maxWorldOffset.y, std::fabs(event.worldOffset.y));
    event.maxWorldOffset = m_maxWorldOffset;
    event.elapsed = GXUtils::millisecond() - m_touchStartTime;
    event.touch = touch;
    event.source = this;
    event.delta = world - m_lastTouchInWorld;
    event.turnOffset = world - m_turnPoint;
    return event;
}

bool GXBase::isTrackedTouch(const eng::Touch* touch) const {
    // Compares ids, not pointers, so a copied touch such as the one from endThisTouch can still
    // match.
    return touch && m_tracking && touch->getId() == m_touchId;
}

// ---- began ----

bool GXBase::canTakeTouch(eng::Touch* touch) {
    eng::Node* node = nodeInstance();
    if (!touch || !(m_clickAble || m_moveAble) || !m_enabled) return false;
    if (!m_invisibleTouchAble && !GXUtils::isVisibleInParent(node)) return false;
    // With m_touchOneNodeOnce set, a finger already claimed through the shared globalMovingTouchId
    // keeps nodes with that setting from taking another finger. The same finger passes, as does
    // any finger when the setting is off.
    const bool fingerFree =
        globalMovingTouchId == -1 || globalMovingTouchId == touch->getId() || !m_touchOneNodeOnce;
    if (!fingerFree || m_tracking || m_multiTouched) return false;
    return containsTouchLocation(touch);
}

// Records every start value that later offsets are measured from. It must run before makeEvent,
// which would otherwise measure against the previous touch. The shared finger id is claimed here
// and given back by stopTracking or resetVariable.
void GXBase::startTracking(eng::Touch* touch) {
    m_touchId = globalMovingTouchId = touch->getId();
    m_secondTouchId = -1;
    m_touchEndedByCode = false;
    m_tracking = true;
    m_nodeStartPosition = nodeInstance()->getPosition();
    m_touchStartInWorld = m_lastTouchInWorld = m_turnPoint = touch->getLocation();
    m_touchStartInParent = m_lastTouchInParent = locationInParent(touch);
    m_maxWorldOffset = eng::Vec2::ZERO;
    m_touchStartTime = GXUtils::millisecond();
    m_pinchDistance = m_pinchAngle = 0.0;
    m_firstMove = true;
    m_isClick = true;
}

void GXBase::stopTracking() {
    // The shared id is released only if it is still this node's finger; another node may have
    // claimed a different one meanwhile.
    if (globalMovingTouchId == m_touchId) globalMovingTouchId = -1;
    m_touchId = -1;
    m_tracking = false;
    m_multiTouched = false;
}

bool GXBase::touchBegan(eng::Touch* touch, eng::Event*) {
    if (!canTakeTouch(touch)) return false;
    KeepAlive keep(nodeInstance());
    startTracking(touch);
    GXTouchEvent event = makeEvent(touch);
    const bool taken = doEventTouchAble(nodeInstance(), &event);
    if (taken && !m_touchEndedByCode) {
        // The pressed look waits for the handler's consent, so a refused touch does not flash.
        if (pressedEffectApplies()) setEffect(true);
        return true;
    }
    // Reached when the handler refused the touch or ended it by code while running. The claim made
    // by startTracking is undone, so the finger is free for other nodes.
    m_touchId = -1;
    globalMovingTouchId = -1;
    m_tracking = false;
    m_multiTouched = false;
    return taken;
}

// ---- moved ----

void GXBase::updateDirection(const eng::Vec2& world) {
    const float dx = world.x - m_lastTouchInWorld.x;
    const float dy = world.y - m_lastTouchInWorld.y;
    // Steps within the threshold keep the previous direction, so a trembling finger does not count
    // as turning. Each axis is judged on its own.
    const bool up = dy > kDirectionThreshold ? true : (dy < -kDirectionThreshold ? false : m_movingUp);
    const bool right = dx > kDirectionThreshold ? true : (dx < -kDirectionThreshold ? false : m_movingRight);
    // The turn point is the location before this step, where the old direction ended. The first
    // move has no earlier direction to compare with and only sets one.
    if (!m_firstMove && (up != m_movingUp || right != m_movingRight)) m_turnPoint = m_lastTouchInWorld;
    m_movingUp = up;
    m_movingRight = right;
    m_firstMove = false;
}

eng::Vec2 GXBase::proposedPosition(const eng::Vec2& parentLocation) const {
    // In the default mode the whole offset since the start is added to the starting position: a
    // node from x 100, with the finger going from 50 to 80, is put at 130. In relative mode only
    // the latest step is added to the current position, so changes made to the node by others
    // during the drag are kept.
    eng::Vec2 position = m_relativeMove ? nodeInstance()->getPosition() : m_nodeStartPosition;
    const eng::Vec2& from = m_relativeMove ? m_lastTouchInParent : m_touchStartInParent;
    if (m_horizontalMove) position.x += parentLocation.x - from.x;
    if (m_verticalMove) position.y += parentLocation.y - from.y;
    const eng::Rect& bounds = m_moveAbleRect;
    // A rect with no width and no height means no bounds. If just one of them is zero, the node is
    // pinned to the origin on that axis. With origin.x 20 and width 100, a proposed 130 becomes
    // 120.
    if (bounds.size.width != 0.0f || bounds.size.height != 0.0f) {
        if (position.x < bounds.origin.x) {
            position.x = bounds.origin.x;
        } else if (position.x > bounds.origin.x + bounds.size.width) {
            position.x = bounds.origin.x + bounds.size.width;
        }
        if (position.y < bounds.origin.y) {
            position.y = bounds.origin.y;
        } else if (position.y > bounds.origin.y + bounds.size.height) {
            position.y = bounds.origin.y + bounds.size.height;
        }
    }
    return position;
}

void GXBase::dragWithFinger(eng::Touch* touch, const eng::Vec2& parentLocation) {
    eng::Node* node = nodeInstance();
    // Built before updateDirection, so turnOffset in this event still refers to the turn point
    // known before this step.
    GXTouchEvent event = makeEvent(touch);
    updateDirection(touch->getLocation());
    // With both axes locked the node stays put, but the handler still hears of the finger, with
    // event.location holding the finger's place instead of a proposed position.
    if (!m_horizontalMove && !m_verticalMove) {
        doEventMoving(node, &event);
        return;
    }
    event.location = proposedPosition(parentLocation);
    // The handler may refuse, end the touch or switch dragging off: then nothing moves.
    if (!doEventWillMoveTo(node, &event) || !m_moveAble || m_touchEndedByCode) return;
    // Read back from the event, so a will-move-to handler can change the target by writing to
    // event.location, even to a place outside the bounds.
    node->setPosition(event.location);
    doEventMoving(node, &event);
}

void GXBase::touchMoved(eng::Touch* touch, eng::Event*) {
    KeepAlive keep(nodeInstance());
    if (!isTrackedTouch(touch)) return;
    const eng::Vec2 world = touch->getLocation();
    const eng::Vec2 parentLocation = locationInParent(touch);
    if (!m_pinching && !m_touchEndedByCode) {
        if (m_isClick) {
            // Once the finger has left the click box, moving back does not make the touch a click
            // again. The box is tested per axis, so its corners are included.
            m_isClick = !m_multiTouched && std::fabs(world.x - m_touchStartInWorld.x) < kClickBox &&
                        std::fabs(world.y - m_touchStartInWorld.y) < kClickBox;
        }
        if (m_moveAble) dragWithFinger(touch, parentLocation);
        // A click-only node loses its pressed look once the finger leaves the click box.
        if (m_clickAble && !m_isClick && !m_moveAble && (m_clickEffect || m_hasSelectedSuffix)) setEffect(m_selected);
    }
    // Stored after the drag, which needs the previous values, and also during a pinch, when
    // dragging is off: pinchStep takes m_lastTouchInWorld as the place of the first finger.
    m_lastTouchInParent = parentLocation;
    m_lastTouchInWorld = world;
}

// ---- ended and cancelled ----

void GXBase::clickAtEnd(GXTouchEvent* event) {
    const int64_t now = GXUtils::millisecond();
    // The callback decides, not an override: a double click needs an on-double-click callback.
    if (currentCallbacks().doubleClick && now - m_lastClickTime <= m_doubleClickSpeed) {
        doEventDblClick(nodeInstance(), event);
    } else {
        doEventClick(nodeInstance(), event);
    }
    m_lastClickTime = now;
}

void GXBase::touchEnded(eng::Touch* touch, eng::Event*) {
    KeepAlive keep(nodeInstance());
    if (m_touchEndedByCode || !isTrackedTouch(touch)) return;
    // Goes back to the look of the selected state, not simply to unpressed, so a selected node
    // stays highlighted.
    if (pressedEffectApplies()) setEffect(m_selected);
    GXTouchEvent event = makeEvent(touch);
    if (m_clickAble && m_isClick && !m_multiTouched && m_enabled) clickAtEnd(&event);
    // A node that cannot be clicked reports the end of a move for every touch, even one that
    // hardly moved; a clickable one only when the touch was no click.
    if (m_moveAble && (!m_isClick || !m_clickAble)) doEventMoveEnded(nodeInstance(), &event);
    // Tracking is given up before the last callback, so its handler finds the node ready for a new
    // touch.
    stopTracking();
    doEventTouchEnded(nodeInstance(), &event);
}

void GXBase::touchCancelled(eng::Touch* touch, eng::Event* event) {
    KeepAlive keep(nodeInstance());
    if (m_touchEndedByCode || !isTrackedTouch(touch)) return;
    gxLog("touchCancelled", "touch cancelled");
    GXTouchEvent cancelled = makeEvent(touch);
    doEventTouchCancelled(nodeInstance(), &cancelled);
    // The cancelled event comes first because touchEnded clears the tracking that the check above
    // depends on. Going through touchEnded restores the look and releases the finger.
    touchEnded(touch, event);
}

// ---- pinch ----

void GXBase::reanchorAtFingers(const eng::Touch* second) {
    // Moves the anchor to the midpoint of the fingers so that scaling and turning happen around
    // it. The midpoint's world place is taken before anything changes, and position and anchor are
    // then changed together, which leaves the picture where it was. In a node of 200 by 100, the
    // midpoint (50, 75) gives the anchor (0.25, 0.75).
    eng::Node* node = nodeInstance();
    const eng::Size& size = node->getContentSize();
    if (size.width == 0.0f || size.height == 0.0f) return;  // no anchor can be expressed
    const eng::Vec2 a = node->convertToNodeSpace(m_lastTouchInWorld);
    const eng::Vec2 b = node->convertToNodeSpace(second->getLocation());
    const eng::Vec2 mid = a + (b - a) * 0.5f;
    const eng::Vec2 world = node->convertToWorldSpace(mid);
    eng::Node* parent = node->getParent();
    node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    node->setAnchorPoint(eng::Vec2(mid.x / size.width, mid.y / size.height));
}

void GXBase::touchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    // The second finger's id is set back to -1 only by startTracking, so one touch can start at
    // most one pinch.
    if (!m_tracking || !(m_zoomAble || m_rotateAble) || m_secondTouchId != -1) return;
    for (eng::Touch* touch : touches) {
        if (!touch || touch->getId() == m_touchId) continue;
        m_pinching = true;
        // Stays set after the pinch until tracking stops, so lifting the fingers is not taken for
        // a click.
        m_multiTouched = true;
        m_secondTouchId = touch->getId();
        m_isClick = false;
        if (m_pinchAroundCentre && !nodeInstance()->isIgnoreAnchorPointForPosition()) reanchorAtFingers(touch);
        return;  // one second finger only
    }
}

// The zoomed scale within the bounds, keeping the sign. A factor of zero or less (fingers pinched
// together by more than half the window in one step) shrinks to the minimum; it never mirrors.
float GXBase::clampZoom(float scale, float factor) const {
    // The sign is set aside so that the bounds apply to the size alone: a scale of -2 with factor
    // 1.5 and a maximum of 2.5 gives size 3 and returns -2.5.
    const float sign = scale < 0.0f ? -1.0f : 1.0f;
    const float size = factor > 0.0f ? std::fabs(scale) * factor : 0.0f;
    if (size < m_zoomMinScale) return sign * m_zoomMinScale;
    if (size > m_zoomMaxScale) return sign * m_zoomMaxScale;
    return sign * size;
}

void GXBase::zoomStep(double distance) {
    eng::Node* node = nodeInstance();
    const double width = eng::Director::getInstance()->getWinSize().width;
    // The change in finger distance is set against half the window width. In a window 1000 wide,
    // spreading the fingers from 200 to 250 apart gives 1 + 2 * 50 / 1000 = 1.1.
    const float factor = static_cast<float>(1.0 + 2.0 * (distance - m_pinchDistance) / width);
    const float sx = clampZoom(node->getScaleX(), factor);
    if (node->getScaleX() == node->getScaleY()) {
        node->setScale(sx);
    } else {
        node->setScale(sx, clampZoom(node->getScaleY(), factor));
    }
}

void GXBase::rotateStep(double dx, double dy) {
    double angle = std::atan(std::fabs(dy) / std::fabs(dx)) * kDegreesPerRadian;
    if (dy > 0 && dx < 0) {
        angle = 180.0 - angle;
    } else if (dy < 0 && dx < 0) {
        angle = 180.0 + angle;
    } else if (dy < 0 && dx > 0) {
        angle = 360.0 - angle;
    }
    if (m_pinchAngle != 0.0) {
        eng::Node* node = nodeInstance();
        // Screen angles grow counter-clockwise and node rotation clockwise, hence the minus. The
        // wrap also absorbs the jump at 360: from 359 to 1 with a rotation of 10 gives 10 + 358 =
        // 368, then 8, which is the 2 degrees really turned.
        double rotation = node->getRotation() - (angle - m_pinchAngle);
        if (rotation > 360.0) {
            rotation -= 360.0;
        } else if (rotation < 0.0) {
            rotation += 360.0;
        }
        node->setRotation(static_cast<float>(rotation));
    }
    m_pinchAngle = angle;
}

void GXBase::pinchStep(const eng::Touch* second) {
    const double dx = double(second->getLocation().x) - m_lastTouchInWorld.x;
    const double dy = double(second->getLocation().y) - m_lastTouchInWorld.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A stored distance of zero means there is no earlier measurement, so the first step just
    // records one and the node does not jump.
    if (m_pinchDistance != 0.0) {
        if (m_zoomAble) zoomStep(distance);
        // Fingers on the same point have no angle; the last one measured stays.
        if (m_rotateAble && distance != 0.0) rotateStep(dx, dy);
    }
    m_pinchDistance = distance;
}

void GXBase::touchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!m_tracking || !m_pinching || m_touchEndedByCode) return;
    KeepAlive keep(nodeInstance());
    for (eng::Touch* touch : touches) {
        if (touch && touch->getId() == m_secondTouchId) {
            pinchStep(touch);
            return;
        }
    }
}

// The second finger's id stays taken: a new second finger in this gesture starts no new pinch.
void GXBase::touchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {
    // Any finger reported here stops the pinch, whichever it is. The measurements are cleared with
    // it.
    m_pinching = false;
    m_pinchDistance = m_pinchAngle = 0.0;
}

void GXBase::touchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) {
    gxLog("touchesCancelled", "touches cancelled");
    touchesEnded(touches, event);
}

// ---- ending by code ----

void GXBase::endThisTouch(eng::Touch* touch) {
    if (!touch) return;
    m_touchEndedByCode = true;
    // The end is delivered later through the scheduler, so the handler calling this can finish
    // first. The copy is kept alive by the callback, independent of what happens to the original
    // touch.
    eng::RefPtr<eng::Touch> copy(touch->clone());
    // A fresh key for each request keeps several pending ends on the same node apart.
    const std::string key = "EndTouchId" + std::to_string(++s_endTouchCounter);
    auto endNow = [this, copy](float) {
        KeepAlive keep(nodeInstance());
        // Lowered for a moment because touchEnded returns at once while it is set, then raised
        // again so that the finger's real end is ignored.
        m_touchEndedByCode = false;
        touchEnded(copy.get(), nullptr);
        m_touchEndedByCode = true;
    };
    eng::Director::getInstance()->getScheduler()->schedule(endNow, this, 0.0f, 0, 0.0f, false, key);
}

void GXBase::cancelThisTouch(eng::Touch*) {
    // Has to come before resetVariable, while the touch state is still there. Unlike endThisTouch
    // it acts at once and calls neither the click nor the ended handlers.
    if (pressedEffectApplies()) setEffect(m_selected);
    m_touchEndedByCode = true;
    resetVariable();
}

void GXBase::resetVariable() {
    // Does the work of stopTracking and drops the pinch as well.
    if (globalMovingTouchId == m_touchId) globalMovingTouchId = -1;
    m_touchId = -1;
    m_tracking = false;
    m_multiTouched = false;
    m_pinching = false;
    m_pinchDistance = m_pinchAngle = 0.0;
}
