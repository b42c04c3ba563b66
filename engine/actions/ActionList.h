#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Action;

// The actions of one target in the order they were added. The first few live inline, so the
// action manager's walk over its targets reads them without touching other memory; more go to
// the heap. Slots may hold null (removed mid-frame) until removeNulls().
class ActionList {
public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Action* operator[](size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    void clearAt(size_t i) { slot(i) = nullptr; }
    void push(Action* action);
    size_t indexOf(const Action* action) const;   // size() when absent
    void removeNulls();                           // keeps the order of the rest

    // Hints the processor to load the inline actions soon (they are about to be stepped).
    void prefetch() const {
        for (size_t i = 0; i < kInline && i < m_size; ++i) __builtin_prefetch(m_inline[i]);
    }

private:
    static constexpr size_t kInline = 3;

    Action*& slot(size_t i) { return i < kInline ? m_inline[i] : m_more[i - kInline]; }

    Action* m_inline[kInline] = {};
    std::vector<Action*> m_more;
    size_t m_size = 0;
};

}  // namespace eng
