/*
 * Keeps the table from scene number to record that getLoader searches; PLoader constructors fill
 * it, creating it on the first registration, so static records may be constructed in any order.
 */
#include "game/app/PLoader.h"

std::map<GameNumber, PLoader*>* PLoader::s_loaderMap = nullptr;

PLoader::PLoader(GameNumber number, CreateSceneSelector createSceneNode, AsyncLoadSceneSelector asyncLoadSceneResource)
    : m_gameNumber(number), m_createSceneNode(createSceneNode), m_asyncLoadSceneResource(asyncLoadSceneResource) {
    if (!s_loaderMap) s_loaderMap = new std::map<GameNumber, PLoader*>();
    s_loaderMap->emplace(number, this);
}

PLoader::~PLoader() {
    if (!s_loaderMap) return;
    auto it = s_loaderMap->find(m_gameNumber);
    // A duplicate was never stored, so its destruction must leave the first record in place.
    if (it != s_loaderMap->end() && it->second == this) s_loaderMap->erase(it);
}

PLoader* PLoader::getLoader(GameNumber number) {
    if (!s_loaderMap) return nullptr;
    auto it = s_loaderMap->find(number);
    return it == s_loaderMap->end() ? nullptr : it->second;
}
