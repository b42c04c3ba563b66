#pragma once

namespace eng {

// Intrusive reference count. Objects start with a count of one owned by their creator;
// autorelease() hands that reference to the current pool, which drops it at the end of the frame.
// Main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();                             // adds one reference
    void release();                            // drops one reference; deletes at zero
    Ref* autorelease();                        // release at the next pool drain
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

}  // namespace eng
