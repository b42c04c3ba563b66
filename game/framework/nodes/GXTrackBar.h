#pragma once

#include "game/framework/nodes/GXLayer.h"

class GXSprite;

// A page indicator: a row of `count` identical item pictures, anchored at its centre, where the
// selected item is covered by the "selected" picture. A scroll layer can drive it.
class GXTrackBar : public GXLayer {
public:
    static GXTrackBar* create();  // autoreleased, or null

    bool init() override;

    // The file names are kept as the caller's pointers (not copied): pass texts that live on.
    void setSpriteFile(const char* normalFile, const char* selectedFile, float scale, float spacing);
    void setCount(int count);         // ignored when <= 0; selects item 1
    int getCount() const { return m_count; }
    void setSelectIndex(int index);   // ignored outside 0..count-1
    int getSelectedIndex() const { return m_selectedIndex; }
    void recreateSprites();           // rebuilds the row from the files, scale and spacing
    GXSprite* getSelectedOverlay() const { return m_selectedOverlay; }

    // A track bar with the same files, scale, spacing, count and selection; its GXBase.
    GXBase* clone(bool copyTouch, bool cloneChildren) override;

protected:
    GXTrackBar() = default;

private:
    int m_selectedIndex = -1;
    int m_count = 0;
    const char* m_normalFile = nullptr;    // not owned
    const char* m_selectedFile = nullptr;  // not owned
    float m_itemScale = 1.0f;
    float m_spacing = 0.0f;
    GXSprite* m_selectedOverlay = nullptr;  // a child
};
