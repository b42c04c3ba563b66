#include "host/ShowcasePageCommands.h"

#include <string>

#include "engine/scene/Director.h"
#include "host/PaintShowcase.h"
#include "host/ScriptRunner.h"
#include "host/ShelfShowcase.h"

namespace host {

namespace {

std::string openPage(const ScriptStep& step) {
    const std::string& name = step.text(0);
    eng::Scene* page = name == "paint" ? static_cast<eng::Scene*>(PaintShowcase::create()) : ShelfShowcase::create();
    if (!page) return "showcase: the " + name + " page could not be built";
    eng::Director::getInstance()->replaceScene(page);
    return std::string();
}

}  // namespace

void addShowcasePageCommands(ScriptRunner& runner) {
    runner.addCommand({"showcase", {{ScriptArgKind::Word, "page", {"shelf", "paint"}}}}, openPage);
}

}  // namespace host
