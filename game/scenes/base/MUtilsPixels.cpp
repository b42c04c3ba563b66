// Pixel-exact hit tests on sprites, coordinate conversions and a random pick.
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXLog.h"
#include "game/scenes/base/MUtils.h"

// The cache holds one picture. This pointer is only compared, not followed, because the sprite may
// have been freed since.
const GXSprite* MUtils::s_lastSprite = nullptr;
std::string MUtils::s_lastSpriteFile;
eng::RefPtr<eng::Image> MUtils::s_lastImage;
// Counts decoding attempts, failed ones included; cache hits leave it unchanged.
size_t MUtils::s_decodeCount = 0;

namespace {

// The right and top edges are outside: in a width of 100, 99.9 is in and 100 is out, as the last
// pixel column is 99.
bool insideOwnRect(const eng::Node* node, const eng::Vec2& point) {
    const eng::Size& size = node->getContentSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x < size.width && point.y < size.height;
}

}  // namespace

void MUtils::releasePictureCache() {
    s_lastImage.reset();
    s_lastSprite = nullptr;
    s_lastSpriteFile.clear();
}

// The cache owns the returned picture, so the pointer is good only until another sprite or file is
// asked for or the cache is released.
eng::Image* MUtils::pictureOf(GXSprite* sprite) {
    // The file name is compared too: the sprite may show another picture now, or a new sprite
    // may have been made where a freed one was.
    if (sprite == s_lastSprite && sprite->getSpriteFileName() == s_lastSpriteFile) return s_lastImage.get();
    releasePictureCache();
    // The key is stored before decoding, so a failure is remembered too: the same sprite and file
    // then give null at once, without another attempt or log entry.
    s_lastSprite = sprite;
    s_lastSpriteFile = sprite->getSpriteFileName();
    eng::RefPtr<eng::Image> picture(eng::Image::create());
    ++s_decodeCount;
    if (!picture || s_lastSpriteFile.empty() || !picture->initWithImageFile(s_lastSpriteFile)) {
        gxLog("isTouchInPixel", "cannot decode the picture of the sprite: " + s_lastSpriteFile);
        return nullptr;
    }
    s_lastImage = picture;
    return s_lastImage.get();
}

// The alpha of column x, row (height - y - 1): node space has y up, the picture's rows go down.
bool MUtils::opaqueAt(const eng::Image& picture, int x, int y) {
    const int row = picture.getHeight() - y - 1;
    // Callers may probe neighbours beyond the edge; such points count as transparent.
    if (x < 0 || x >= picture.getWidth() || row < 0 || row >= picture.getHeight()) return false;
    // Each pixel takes four bytes with alpha last: in a picture 10 wide, column 3 of row 2 is at
    // (20 + 3) * 4 + 3 = 95.
    return picture.getData()[(size_t(row) * size_t(picture.getWidth()) + size_t(x)) * 4 + 3] > kOpaqueAlpha;
}

bool MUtils::isTouchInPixel(GXSprite* sprite, eng::Touch* touch) {
    if (!sprite || !touch) return false;
    const eng::Vec2 point = sprite->convertToNodeSpace(touch->getLocation());
    // The cheap rectangle test comes first, so a touch elsewhere does not decode a picture or
    // displace the cached one.
    if (!insideOwnRect(sprite, point)) return false;
    const eng::Image* picture = pictureOf(sprite);
    return picture && opaqueAt(*picture, int(point.x), int(point.y));
}

bool MUtils::isSpriteInSpriteByPixel(const eng::Vec2& point, GXSprite* sprite, int margin) {
    if (!sprite || !insideOwnRect(sprite, point)) return false;
    const eng::Image* picture = pictureOf(sprite);
    if (!picture) return false;
    const int x = int(point.x);
    const int y = int(point.y);
    // With a margin of 5 and a width of 100, x may run from 6 to 94, which keeps the probes below
    // inside the picture.
    if (x <= margin || x >= picture->getWidth() - margin || y <= margin || y >= picture->getHeight() - margin) return false;
    if (!opaqueAt(*picture, x, y)) return false;
    // One opaque neighbour at the margin's distance is enough; a lone opaque pixel with none is
    // not a hit.
    return opaqueAt(*picture, x - margin, y) || opaqueAt(*picture, x + margin, y) ||
           opaqueAt(*picture, x, y - margin) || opaqueAt(*picture, x, y + margin);
}

bool MUtils::isSpriteInSpriteByPixel(eng::Node* spriteA, GXSprite* spriteB, int margin) {
    if (!spriteA || !spriteB) return false;
    return isSpriteInSpriteByPixel(getNodePosition(spriteA, spriteB), spriteB, margin);
}

// A node's position is expressed in its parent's space, so the parent does the conversion; without
// a parent it already counts as world space.
eng::Vec2 MUtils::getWorldPosition(eng::Node* node) {
    if (!node) return eng::Vec2::ZERO;
    eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Without a target the result is in the space of the node's own parent.
eng::Vec2 MUtils::getNodePosition(eng::Node* node, eng::Node* target) {
    if (!node) return eng::Vec2::ZERO;
    eng::Node* space = target ? target : node->getParent();
    const eng::Vec2 world = getWorldPosition(node);
    return space ? space->convertToNodeSpace(world) : world;
}

// A null source or target stands for world space, so with both null the point comes back
// unchanged.
eng::Vec2 MUtils::getPositionFromTo(const eng::Vec2& point, eng::Node* target, eng::Node* source) {
    const eng::Vec2 world = source ? source->convertToWorldSpace(point) : point;
    return target ? target->convertToNodeSpace(world) : world;
}

int MUtils::randomIntExcept(int n, int a, int b) {
    // Only distinct values inside 0 to n - 1 are counted: n = 3 with a = b = 1 leaves two values,
    // while n = 2 with 0 and 1 leaves none and gives -1. Without this check the redraw loop below
    // could run forever.
    const int excluded = (a >= 0 && a < n ? 1 : 0) + (b >= 0 && b < n && b != a ? 1 : 0);
    if (n - excluded <= 0) {
        gxLog("randomIntExcept", "no value left to draw below", n);
        return -1;
    }
    int value = GXUtils::randomInt(n);
    while (value == a || value == b) value = GXUtils::randomInt(n);
    return value;
}
