#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

class GXBase;

// One item of a scroll layer: the interactive node shown and the size of the cell it takes in
// the strip. The item retains its node.
class GXScrollItem : public eng::Ref {
public:
    // Null (and one log line) for a null base.
    static GXScrollItem* create(GXBase* base, float width, float height);
    // One sprite per file (premultiplied), tagged with its index, at (x, y) with uniform `scale`;
    // each cell is the sprite's content size times the scale. Files that cannot be loaded are
    // left out. The items are autoreleased.
    static std::vector<GXScrollItem*> create(const std::vector<std::string>& files, float x, float y, float scale);

    ~GXScrollItem() override;

    GXBase* getContentBase() const { return m_base; }
    eng::Node* getContentNode() const;
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setWidth(float width) { m_width = width; }
    void setHeight(float height) { m_height = height; }

private:
    GXScrollItem(GXBase* base, float width, float height);

    GXBase* m_base;  // its node is retained
    float m_width;
    float m_height;
};
