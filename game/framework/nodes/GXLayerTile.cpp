/*
 * Fills a layer with a grid of sprites that share one batch and one texture, and reports the
 * grid's area as content. The first tile is placed before the others because its scaled size sets
 * the spacing of the grid. That size, with the column and row counts, later gives the area used by
 * the content rectangle.
 */
#include "game/framework/nodes/GXLayerTile.h"

#include <new>

#include "engine/nodes/Sprite.h"

GXLayerTile* GXLayerTile::create(const std::string& file, float scale, int columns, int rows) {
    auto* layer = new (std::nothrow) GXLayerTile();
    if (layer && layer->initWithTile(file, scale, columns, rows)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GXLayerTile::initWithTile(const std::string& file, float scale, int columns, int rows) {
    if (!init()) return false;
    // A null batch makes the whole creation fail, before any tile is made.
    m_batch = eng::SpriteBatchNode::create(file, eng::SpriteBatchNode::kDefaultCapacity);
    if (!m_batch) return false;
    addChild(m_batch);
    m_tileFileName = file;
    m_tileScale = scale;
    m_columns = columns;
    m_rows = rows;
    auto tileAt = [&](float x, float y) {
        eng::Sprite* tile = eng::Sprite::createWithTexture(m_batch->getTexture());
        tile->setAnchorPoint(eng::Vec2::ZERO);
        tile->setScale(scale);
        tile->setPosition(x, y);
        m_batch->addChild(tile);
        return tile;
    };
    // The bounding box includes the scale. A 64 x 32 picture at scale 0.5 gives tiles of 32 x 16;
    // with 3 columns and 2 rows the last tile sits at (64, 16) and the grid measures 96 x 32.
    eng::Size one = tileAt(0.0f, 0.0f)->getBoundingBox().size;
    m_oneTileWidth = one.width;
    m_oneTileHeight = one.height;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The measuring tile already fills this cell.
            if (row == 0 && column == 0) continue;
            tileAt(static_cast<float>(column) * m_oneTileWidth, static_cast<float>(row) * m_oneTileHeight);
        }
    }
    return true;
}

void GXLayerTile::initContentRectInWorldEdge(float& minX, float& minY, float& maxX, float& maxY) {
    eng::Rect world =
        getNodeToWorldTransform().toAffine().apply(eng::Rect(0.0f, 0.0f, getTileWidth(), getTileHeight()));
    // Assigned outright, replacing the starting values of getContentRectInWorld(); interactive
    // children are joined in afterwards.
    minX = world.getMinX();
    minY = world.getMinY();
    maxX = world.getMaxX();
    maxY = world.getMaxY();
}
