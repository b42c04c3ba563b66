#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/ConfigLanguageSetting.h"

// A keyed table of records of type T, loaded on first use and loaded again whenever the current
// language name differs from the one it was loaded for. Keys are a group name, ":" and an item
// name ("Common:button"); the records are owned here.
//
// T derives from ConfigDataTemplate<T> (or ConfigDataTemplateXml<T>), has a text field `Key`,
// and provides `static void loadRecords()`, which fills the table through addRecord().
// Record pointers stay valid until the table reloads for another language. Main thread only.
template <typename T>
class ConfigDataTemplate {
public:
    // Loads the table when it is not loaded for the current language. Every lookup calls it.
    static void InitData();

    static T* Tem(const std::string& key);  // the record with exactly that key, or null

    // Every record of the group, in ascending key order: "Common" and "Common:" both list
    // "Common:button" but not "Commons:x". The same buffer is returned and refilled each call.
    static std::vector<T*>& Lis(const std::string& group);

    // Adds a record under its Key; a key already present keeps its first record.
    static void addRecord(std::unique_ptr<T> record);

    // Frees the records; the next lookup loads the table again (after its files changed).
    static void unload();

protected:
    static inline std::map<std::string, std::unique_ptr<T>> mapdata;
    static inline std::vector<T*> arr;
    static inline bool isInstance = false;
    static inline std::string lastLoadLanguage;
};

template <typename T>
void ConfigDataTemplate<T>::InitData() {
    const std::string& language = ConfigLanguageSetting::instance()->getCurLanguageName();
    if (isInstance && language == lastLoadLanguage) return;
    unload();
    lastLoadLanguage = language;
    isInstance = true;
    T::loadRecords();
}

template <typename T>
void ConfigDataTemplate<T>::unload() {
    arr.clear();
    mapdata.clear();
    isInstance = false;
    lastLoadLanguage.clear();
}

template <typename T>
T* ConfigDataTemplate<T>::Tem(const std::string& key) {
    InitData();
    auto it = mapdata.find(key);
    return it == mapdata.end() ? nullptr : it->second.get();
}

template <typename T>
std::vector<T*>& ConfigDataTemplate<T>::Lis(const std::string& group) {
    InitData();
    arr.clear();
    std::string prefix = group;
    if (prefix.empty() || prefix.back() != ':') prefix += ':';
    // Comparing key + ":" lists a record whose key is the bare group name as well.
    for (auto& entry : mapdata) {
        if ((entry.first + ':').compare(0, prefix.size(), prefix) == 0) arr.push_back(entry.second.get());
    }
    return arr;
}

template <typename T>
void ConfigDataTemplate<T>::addRecord(std::unique_ptr<T> record) {
    if (!record) return;
    std::string key = record->Key;
    mapdata.emplace(std::move(key), std::move(record));
}
