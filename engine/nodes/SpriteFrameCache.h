#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/SpriteFrame.h"

namespace eng {

class Texture2D;

// Sprite frames by name, read from atlas property lists. An atlas plist has "frames" (one dict per
// frame name) and "metadata" ("format" 1, 2 or 3, "textureFileName" relative to the plist's
// folder). Formats 1 and 2 give "frame" {{x,y},{w,h}}, "offset" {x,y}, "sourceSize" {w,h} and, in
// 2, "rotated"; format 3 gives "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated"
// and "aliases". A plist whose texture cannot be loaded logs one line and adds no frames. Frames
// already known by name are kept. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    bool addSpriteFramesWithFile(const std::string& plist);                       // texture named in the plist
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFilename);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* getSpriteFrameByName(const std::string& name) const;   // null when unknown (no log)

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeUnusedSpriteFrames();                                     // those only the cache holds
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache();
    ~SpriteFrameCache();
    bool addFrames(const ValueMap& dictionary, Texture2D* texture, const std::string& plistPath);
    static ValueMap readPlist(const std::string& plist, std::string& fullPath);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::unordered_set<std::string>> m_framesByPlist;   // full path -> names

    static SpriteFrameCache* s_instance;
};

}  // namespace eng
