#include "host/ShowcasePageCommands.h"

#include <string>

#include "engine/scene/Director.h"
#include "host/ScriptRunner.h"
#include "host/ShelfShowcase.h"

namespace host {

namespace {

std::string openPage(const ScriptStep&) {
    ShelfShowcase* page = ShelfShowcase::create();
    if (!page) return "showcase: the shelf page could not be built";
    eng::Director::getInstance()->replaceScene(page);
    return std::string();
}

}  // namespace

void addShowcasePageCommands(ScriptRunner& runner) {
    runner.addCommand({"showcase", {{ScriptArgKind::Word, "page", {"shelf"}}}}, openPage);
}

}  // namespace host
