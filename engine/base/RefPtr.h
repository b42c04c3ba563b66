/*
 * Keeps a reference-counted object alive for as long as the pointer holds it. Copies and raw
 * assignments add a reference, moves transfer the existing one, and null is accepted throughout
 * except when dereferencing.
 */
#pragma once

#include <utility>

namespace eng {

// Owning pointer to a Ref: retains what it holds, releases it when reset or destroyed.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference instead of adopting the creator's: a new object goes from 1 to 2, and the
    // creator still has to release or autorelease its own.
    RefPtr(T* object) : m_object(object) { retainObject(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            m_object = other.m_object;
            other.m_object = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr) {
        // Without this test, resetting to the same object would be a needless retain and release.
        if (object == m_object) return;
        T* previous = m_object;
        m_object = object;
        // The new object is retained before the old one is released, because the old one may hold
        // the last other reference to it.
        retainObject();
        if (previous) previous->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const T* object) const { return m_object == object; }
    bool operator!=(const T* object) const { return m_object != object; }

private:
    void retainObject() {
        if (m_object) m_object->retain();
    }
    void releaseObject() {
        if (m_object) m_object->release();
        m_object = nullptr;
    }

    T* m_object = nullptr;
};

}  // namespace eng
