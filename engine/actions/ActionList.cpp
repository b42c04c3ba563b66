/*
 * Keeps a target's actions in one index order across a fixed array and a vector that takes the
 * overflow.
 */
#include "engine/actions/ActionList.h"

namespace eng {

void ActionList::push(Action* action) {
    if (m_size < kInline) {
        m_inline[m_size] = action;
    } else {
        m_more.push_back(action);
    }
    ++m_size;
}

size_t ActionList::indexOf(const Action* action) const {
    for (size_t i = 0; i < m_size; ++i) {
        if ((*this)[i] == action) return i;
    }
    return m_size;
}

void ActionList::removeNulls() {
    size_t kept = 0;
    for (size_t i = 0; i < m_size; ++i) {
        Action* action = (*this)[i];
        // kept never passes i, so writing in place overwrites no unread slot: A, null, B becomes
        // A, B.
        if (action) slot(kept++) = action;
    }
    m_size = kept;
    m_more.resize(kept > kInline ? kept - kInline : 0);
}

}  // namespace eng
