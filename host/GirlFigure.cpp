/*
 * Builds a girl as one node with a sprite for each picture, from two JSON files. create looks up
 * the view, then checks every choice and gathers the part names to hide before it makes a node. A
 * first pass adds the view's parts, with the chosen pictures swapped in; a second adds the chosen
 * wardrobe items that are not parts of the view. A picture that cannot be loaded ends the whole
 * build with null.
 */
#include "host/GirlFigure.h"

#include <map>
#include <set>

#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/nodes/Sprite.h"
#include "game/platform/GXLog.h"

namespace host {

namespace {

const char* const kGirlsFile = "game/girls/girls.json";
const char* const kWardrobeFile = "game/wardrobe/wardrobe.json";
const char* const kOp = "GirlFigure";

eng::Vec2 pointOf(const eng::JsonValue& pair) { return eng::Vec2(pair.getItemAt(0).asFloat(), pair.getItemAt(1).asFloat()); }

// The picture of another number: "…/hair/001.png" with "004" gives "…/hair/004.png".
std::string renumbered(const std::string& file, const std::string& number) {
    const std::string tail = ".png";
    if (number.empty()) return file;
    if (file.size() < number.size() + tail.size()) return file;
    // The cut is as long as the new number plus ".png", so the new number must have as many digits
    // as the old one.
    return file.substr(0, file.size() - number.size() - tail.size()) + number + tail;
}

// "a/hair/004.png" with "004" gives "a/hair/004_001.png". Without a slash rfind gives npos, npos +
// 1 wraps to 0 and the folder is empty.
std::string backPieceOf(const std::string& file, const std::string& number) {
    return file.substr(0, file.rfind('/') + 1) + number + "_001.png";
}

// A sprite of the picture centred at `at`, added under `name`; false (logged) when it is missing.
bool addPicture(eng::Node* figure, const std::string& file, const eng::Vec2& at, int z, const std::string& name,
                bool visible) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) {
        gxLog(kOp, "missing picture " + file);
        return false;
    }
    sprite->setPosition(at);
    sprite->setVisible(visible);
    figure->addChild(sprite, z, name);
    return true;
}

// A chosen picture's back piece, behind the body; nothing when the picture has none.
bool addBackPiece(eng::Node* figure, const std::string& file, const std::string& number, const eng::Vec2& at,
                  const std::string& name) {
    std::string back = backPieceOf(file, number);
    // Having no back piece is normal and counts as success; only a file that exists but gives no
    // sprite fails.
    if (number.empty() || !eng::FileUtils::getInstance()->isFileExist(back)) return true;
    return addPicture(figure, back, at, 0, name + "Back", true);
}

// The first part of that name, or an empty value, which callers test like a null pointer.
eng::JsonValue findPart(const eng::JsonValue& parts, const std::string& name) {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (name == parts.getItemAt(i).getString("name")) return parts.getItemAt(i);
    }
    return eng::JsonValue();
}

// The category may itself be empty, when the view is not "full" or the wardrobe was not read; the
// number is then not found.
eng::JsonValue findItem(const eng::JsonValue& category, const std::string& number) {
    eng::JsonValue items = category.getChild("items");
    for (size_t i = 0; i < items.size(); ++i) {
        if (number == items.getItemAt(i).getString("id")) return items.getItemAt(i);
    }
    return eng::JsonValue();
}

}  // namespace

eng::Node* GirlFigure::create(const std::string& girl, const std::string& view, const Choices& choices) {
    eng::JsonDocument girls;
    eng::JsonDocument wardrobe;
    if (!girls.parseFile(kGirlsFile)) {
        gxLog(kOp, std::string("no girls' data ") + kGirlsFile);
        return nullptr;
    }
    eng::JsonValue shape = girls.root().getChild("girls").getChild(girl).getChild("views").getChild(view);
    if (!shape) {
        gxLog(kOp, "no view " + view + " of " + girl);
        return nullptr;
    }
    eng::JsonValue parts = shape.getChild("parts");
    eng::JsonValue categories;
    // If the wardrobe cannot be read, categories stays empty and the figure is still built, as
    // long as each choice names a part of the view.
    if (view == "full" && wardrobe.parseFile(kWardrobeFile)) categories = wardrobe.root().getChild("categories");

    std::map<std::string, std::string> chosen;  // part name -> number
    std::set<std::string> replaced;
    for (const auto& [name, number] : choices) {
        eng::JsonValue part = findPart(parts, name);
        eng::JsonValue category = categories.getChild(name);
        if (!part && !findItem(category, number)) {
            gxLog(kOp, "nothing called " + name + " " + number + " in the " + view + " view");
            return nullptr;
        }
        // When a name is chosen twice the later number wins.
        chosen[name] = number;
        // Choosing "hair" hides a part called "hair_001" as well as the one named under
        // "replaces", which is taken from the part itself or, for a wardrobe item, from its
        // category.
        replaced.insert(name + "_001");
        replaced.insert(part ? part.getString("replaces") : category.getString("replaces"));
    }

    eng::Node* figure = eng::Node::create();
    figure->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    figure->setContentSize(eng::Size(shape.getChild("size").getItemAt(0).asFloat(),
                                     shape.getChild("size").getItemAt(1).asFloat()));
    for (size_t i = 0; i < parts.size(); ++i) {
        eng::JsonValue part = parts.getItemAt(i);
        std::string name = part.getString("name");
        auto choice = chosen.find(name);
        // Being replaced outweighs being chosen: a part that another choice replaces stays hidden
        // even if it was chosen too. A part with no "visible" entry counts as shown.
        bool visible = (part.getBool("visible", true) || choice != chosen.end()) && !replaced.count(name);
        std::string number = choice == chosen.end() ? "" : choice->second;
        std::string file = renumbered(part.getString("file"), number);
        eng::Vec2 at = pointOf(part.getChild("position"));
        // Hidden parts are added as well, so their pictures must load too.
        if (!addPicture(figure, file, at, part.getInt("z"), name, visible)) return nullptr;
        if (choice != chosen.end() && !addBackPiece(figure, file, number, at, name)) return nullptr;
    }
    for (const auto& [name, number] : chosen) {
        eng::JsonValue item = findItem(categories.getChild(name), number);
        // Choices that are parts of the view were drawn in the first pass and would appear twice
        // without this.
        if (!item || findPart(parts, name)) continue;
        eng::Vec2 at = pointOf(item.getChild("position"));
        if (!addPicture(figure, item.getString("file"), at, item.getInt("z"), name, true)) return nullptr;
        // Here the data names the back picture outright, unlike addBackPiece, which derives the
        // file name. It shares the item's position.
        eng::JsonValue back = item.getChild("back");
        if (back && !addPicture(figure, back.getString("file"), at, 0, name + "Back", true)) return nullptr;
    }
    return figure;
}

}  // namespace host
