#pragma once

#include <map>

#include "game/app/GameNumber.h"

namespace eng {
class Node;
}

// One scene's registration: its number, the function that builds its root node from the scene
// change's data (autoreleased, or null), and the function that starts its asynchronous preloads
// (may be null). Every scene module holds one static PLoader, so all exist before launch; records
// live for the whole process.
class PLoader {
public:
    using CreateSceneSelector = eng::Node* (*)(void* data);
    using AsyncLoadSceneSelector = void (*)();

    // Registers the record; a number registered before keeps its first record.
    PLoader(GameNumber number, CreateSceneSelector createSceneNode, AsyncLoadSceneSelector asyncLoadSceneResource);
    PLoader(const PLoader&) = delete;
    PLoader& operator=(const PLoader&) = delete;
    ~PLoader();  // forgets the record when it is the registered one (test fixtures)

    static PLoader* getLoader(GameNumber number);  // null for a number nobody registered

    GameNumber getGameNumber() const { return m_gameNumber; }
    CreateSceneSelector getCreateSceneSelector() const { return m_createSceneNode; }
    AsyncLoadSceneSelector getAsyncLoadSceneSelector() const { return m_asyncLoadSceneResource; }

    // Allocated by the first registration, never freed: static records register before main().
    static std::map<GameNumber, PLoader*>* s_loaderMap;

private:
    GameNumber m_gameNumber;
    CreateSceneSelector m_createSceneNode;
    AsyncLoadSceneSelector m_asyncLoadSceneResource;
};
