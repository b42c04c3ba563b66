#pragma once

#include <string>

#include "engine/nodes/SpriteBatchNode.h"
#include "game/framework/nodes/GXLayer.h"

// A GXLayer covered by a grid of copies of one picture (scaled), drawn as one batch from its
// lower-left corner. The tiled area always counts as the layer's content, so it is hit there.
class GXLayerTile : public GXLayer {
public:
    static GXLayerTile* create(const std::string& file, float scale, int columns,
                               int rows);  // null when missing

    const std::string& getTileSpriteFileName() const { return m_tileFileName; }
    float getTileScale() const { return m_tileScale; }
    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    float getOneTileWidth() const { return m_oneTileWidth; }  // one scaled tile
    float getOneTileHeight() const { return m_oneTileHeight; }
    float getTileWidth() const { return static_cast<float>(m_columns) * m_oneTileWidth; }  // the whole grid
    float getTileHeight() const { return static_cast<float>(m_rows) * m_oneTileHeight; }
    eng::SpriteBatchNode* getTileBatchNode() const { return m_batch; }

    void initContentRectInWorldEdge(float& minX, float& minY, float& maxX, float& maxY) override;

protected:
    GXLayerTile() = default;
    bool initWithTile(const std::string& file, float scale, int columns, int rows);

private:
    std::string m_tileFileName;
    float m_tileScale = 1.0f;
    int m_columns = 0;
    int m_rows = 0;
    float m_oneTileWidth = 0.0f;
    float m_oneTileHeight = 0.0f;
    eng::SpriteBatchNode* m_batch = nullptr;  // a child, owned through the children
};
