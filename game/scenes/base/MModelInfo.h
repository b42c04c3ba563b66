#pragma once

#include <string>
#include <utility>

// One girl's progress: her name and skin, the item chosen for each part (empty when none), the
// mini-game she is assigned to, the look the story map shows and whether her hint was shown.
struct MModelInfo {
    std::string name;
    std::string skin;  // "01" to "04"
    std::string eye;
    std::string hair;
    std::string dress;
    std::string shoes;
    std::string tiare;
    std::string necklace;
    std::string earings;
    std::string stockings;
    std::string prop;
    int gameId = 0;     // 0: none
    int look = 1;       // 1 to 4
    int hintShown = 0;  // 1 once a mini-game sent her back

    MModelInfo() = default;
    MModelInfo(std::string modelName, std::string modelSkin) : name(std::move(modelName)), skin(std::move(modelSkin)) {}

    // The text of a part by its name ("name", "skin" and the nine item parts); null for others.
    const std::string* part(const std::string& partName) const;
    // One of the nine item parts by name; null for "name", "skin" and unknown names.
    std::string* itemPart(const std::string& partName);
};
