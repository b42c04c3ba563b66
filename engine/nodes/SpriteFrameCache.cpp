/*
 * Turns atlas property lists into sprite frames and keeps them by name for the whole process. The
 * addSpriteFramesWithFile overloads differ in where the texture comes from; they end in addFrames,
 * which builds frames through frameFromEntry and files them in m_frames. m_framesByPlist records
 * the names each plist brought, under its resolved path, so that removing the plist can take them
 * out again. The cache holds a counted reference to each frame, so a frame retained elsewhere
 * outlives its removal from here.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

SpriteFrameCache* SpriteFrameCache::s_instance = nullptr;

namespace {

// The numbers of a plist geometry string such as "{{1,2},{3,4}}" or "{5,6}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        // Braces, commas and spaces only separate numbers: "{{1,2},{3,4}}" gives 1, 2, 3, 4.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or point is no number and strtof leaves end at p; without this step the
            // loop would never move on.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

Rect rectFromString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    // A count other than four gives the zero rectangle, so a malformed string never yields a
    // partly filled one.
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

Vec2 vec2FromString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeFromString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    return n.size() == 2 ? Size(n[0], n[1]) : Size::ZERO;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash stays on, so a file name can be appended directly: "ui/hero.plist" gives "ui/",
    // and a bare file name gives an empty prefix.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The picture next to the plist: the same name with ".png".
std::string defaultTextureName(const std::string& plistPath) {
    size_t dot = plistPath.find_last_of('.');
    size_t slash = plistPath.find_last_of('/');
    // A dot before the last slash belongs to a folder, not to an extension: "ui/hero.plist"
    // becomes "ui/hero.png", but "v1.2/hero" becomes "v1.2/hero.png".
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? plistPath
                           : plistPath.substr(0, dot);
    return stem + ".png";
}

bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A frame's geometry is usable when every number is finite, the rectangle lies at non-negative
// coordinates with a positive size, and the source size is not negative.
bool isUsable(const Rect& rect, const Vec2& offset, const Size& original) {
    // The finite checks matter because strtof returns infinity for a number too large for a float,
    // such as "1e999", and that would pass the sign tests below.
    return isFinite(rect.origin) && std::isfinite(rect.size.width) && std::isfinite(rect.size.height) &&
           rect.origin.x >= 0.0f && rect.origin.y >= 0.0f && rect.size.width > 0.0f && rect.size.height > 0.0f &&
           isFinite(offset) && std::isfinite(original.width) && std::isfinite(original.height) &&
           original.width >= 0.0f && original.height >= 0.0f;
}

// The frame one entry of a plist of `format` describes, or null when its geometry is unusable.
SpriteFrame* frameFromEntry(const ValueMap& f, int format, Texture2D* texture) {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    // Format 0 stores each number under its own key; the later formats pack them into geometry
    // strings.
    if (format == 0) {
        rect = Rect(valueForKey(f, "x").asFloat(), valueForKey(f, "y").asFloat(), valueForKey(f, "width").asFloat(),
                    valueForKey(f, "height").asFloat());
        offset = Vec2(valueForKey(f, "offsetX").asFloat(), valueForKey(f, "offsetY").asFloat());
        original = Size(valueForKey(f, "originalWidth").asFloat(), valueForKey(f, "originalHeight").asFloat());
    } else if (format == 1 || format == 2) {
        rect = rectFromString(valueForKey(f, "frame").asString());
        // The flag counts in format 2 only; a format 1 frame is unrotated even if its entry has
        // the key.
        rotated = format == 2 && valueForKey(f, "rotated").asBool();
        offset = vec2FromString(valueForKey(f, "offset").asString());
        original = sizeFromString(valueForKey(f, "sourceSize").asString());
    } else {
        Size size = sizeFromString(valueForKey(f, "spriteSize").asString());
        rect = rectFromString(valueForKey(f, "textureRect").asString());
        // A positive spriteSize overrides the size in textureRect but keeps its origin:
        // {{10,20},{32,16}} with {30,16} gives a rectangle at 10,20 of 30 by 16.
        if (size.width > 0.0f && size.height > 0.0f) rect.size = size;
        rotated = valueForKey(f, "textureRotated").asBool();
        offset = vec2FromString(valueForKey(f, "spriteOffset").asString());
        original = sizeFromString(valueForKey(f, "spriteSourceSize").asString());
    }
    if (!isUsable(rect, offset, original)) return nullptr;
    // A source size with a zero side counts as not given, and the frame is then taken as
    // untrimmed. This has to follow isUsable, which has made sure that rect.size is positive.
    if (original.width == 0.0f || original.height == 0.0f) original = rect.size;
    return SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
}

// One line for every frame of a plist that was left out.
void logRefusedFrames(const std::string& plistPath, const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    engineLog("SpriteFrameCache", plistPath + ": " + std::to_string(names.size()) +
                                      " frames left out (not a dictionary, or a rectangle not finite, negative "
                                      "or empty): " + list);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Built on first use, so a call after destroyInstance starts a new, empty cache.
    if (!s_instance) s_instance = new SpriteFrameCache();
    return s_instance;
}

void SpriteFrameCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

SpriteFrameCache::SpriteFrameCache() {
    // The director frees unused frames when asked to purge its caches.
    Director::getInstance()->addPurgeHandler(this, [this] { removeUnusedSpriteFrames(); });
}

SpriteFrameCache::~SpriteFrameCache() {
    // The handler captures this, so it must be withdrawn before the object goes. The director may
    // already be gone at shutdown, hence the null check.
    if (Director* director = Director::getInstanceIfExists()) director->removePurgeHandler(this);
}

// Hands back the resolved path through fullPath, since that path is the key in m_framesByPlist.
// Callers take an empty map as failure and stop before anything is recorded.
ValueMap SpriteFrameCache::readPlist(const std::string& plist, std::string& fullPath) {
    fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) return ValueMap();  // FileUtils has logged the missing name
    return FileUtils::getInstance()->getValueMapFromFile(fullPath);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath;
    ValueMap dictionary = readPlist(plist, fullPath);
    if (dictionary.empty()) return false;
    std::string textureName =
        valueForKey(valueForKey(dictionary, "metadata").asValueMap(), "textureFileName").asString();
    // Checked before the plist's folder is put in front of the name, and a refusal drops the whole
    // plist rather than falling back to the default picture.
    if (!textureName.empty() && !FileUtils::isContainedRelativePath(textureName)) {
        engineLog("SpriteFrameCache", plist + ": texture " + textureName + " is outside the plist's folder; no frames added");
        return false;
    }
    // Both branches start from the resolved path, so the picture is looked for beside the plist
    // that was actually found, not beside the name the caller gave.
    textureName = textureName.empty() ? defaultTextureName(fullPath) : directoryOf(fullPath) + textureName;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) {
        engineLog("SpriteFrameCache", plist + ": texture " + textureName + " cannot be loaded; no frames added");
        return false;
    }
    return addFrames(dictionary, texture, fullPath);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFilename) {
    // The name goes to the texture cache as given, not relative to the plist. If it fails, the
    // plist is not read at all.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFilename);
    if (!texture) {
        engineLog("SpriteFrameCache", plist + ": texture " + textureFilename + " cannot be loaded; no frames added");
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        engineLog("SpriteFrameCache", plist + ": no texture; no frames added");
        return false;
    }
    std::string fullPath;
    ValueMap dictionary = readPlist(plist, fullPath);
    if (dictionary.empty()) return false;
    return addFrames(dictionary, texture, fullPath);
}

bool SpriteFrameCache::addFrames(const ValueMap& dictionary, Texture2D* texture, const std::string& plistPath) {
    const ValueMap& frames = valueForKey(dictionary, "frames").asValueMap();
    int format = valueForKey(valueForKey(dictionary, "metadata").asValueMap(), "format").asInt();
    if (frames.empty() || format < 0 || format > 3) {
        engineLog("SpriteFrameCache", plistPath + ": no frames or unsupported format " + std::to_string(format));
        return false;
    }
    // A repeated load finds the same set and adds to it. The reference stays valid through the
    // loop because nothing below inserts into m_framesByPlist.
    std::unordered_set<std::string>& names = m_framesByPlist[plistPath];
    std::vector<std::string> refused;
    for (const auto& entry : frames) {
        const std::string& name = entry.first;
        // A known name is skipped without being recorded for this plist, so if a.plist brought
        // "hero" and b.plist names it too, removing b.plist leaves "hero" in place.
        if (m_frames.count(name)) continue;
        SpriteFrame* frame = entry.second.getType() == Value::Type::Map
                                 ? frameFromEntry(entry.second.asValueMap(), format, texture)
                                 : nullptr;
        // One bad entry does not stop the others; its name is kept for the single log line after
        // the loop.
        if (!frame) {
            refused.push_back(name);
            continue;
        }
        // Aliases are further names for the same frame object, not copies. They are recorded as
        // well, so that they leave together with the plist.
        if (format == 3) {
            for (const Value& alias : valueForKey(entry.second.asValueMap(), "aliases").asValueVector()) {
                addSpriteFrame(frame, alias.asString());
                names.insert(alias.asString());
            }
        }
        m_frames[name] = frame;
        names.insert(name);
    }
    if (!refused.empty()) logRefusedFrames(plistPath, refused);
    // True means the plist had entries in an accepted format, even if some were skipped or
    // refused.
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // The argument may already be the resolved path used as key, which saves the file lookup.
    if (m_framesByPlist.count(plist)) return true;
    FileUtils* files = FileUtils::getInstance();
    // Existence is asked first because fullPathForFilename logs a missing name, and a mere query
    // should stay silent.
    return files->isFileExist(plist) && m_framesByPlist.count(files->fullPathForFilename(plist)) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Replaces a frame already stored under this name and gives up the cache's reference to the
    // old one.
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    // The pointer is borrowed: a caller that keeps it must take its own reference, or a later
    // removal or purge may free the frame.
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // Accepts either the resolved path or the name the plist was loaded by, like
    // isSpriteFramesWithFileLoaded.
    std::string fullPath = m_framesByPlist.count(plist) ? plist : FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = m_framesByPlist.find(fullPath);
    if (it == m_framesByPlist.end()) return;
    // Names already removed one by one are still in the set; erasing an absent name does nothing.
    for (const std::string& name : it->second) m_frames.erase(name);
    m_framesByPlist.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // erase returns the next entry, which keeps the walk valid while entries are being
        // removed.
        it = it->second->getTexture() == texture ? m_frames.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the map's own reference. A frame someone uses through a bare pointer
        // from getSpriteFrameByName therefore counts as unused.
        it = it->second->getReferenceCount() == 1 ? m_frames.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_framesByPlist.clear();
}

}  // namespace eng
