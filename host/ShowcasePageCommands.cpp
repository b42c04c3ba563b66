/*
 * Turns the script command "showcase" into a scene change: the step's word picks a page, the page
 * is built, and the director puts it in place of the running scene. If building fails, the running
 * scene stays and the step returns a message.
 */
#include "host/ShowcasePageCommands.h"

#include <string>

#include "engine/scene/Director.h"
#include "host/GirlShowcase.h"
#include "host/GirlsShowcase.h"
#include "host/LayoutShowcase.h"
#include "host/PaintShowcase.h"
#include "host/PhotoShowcase.h"
#include "host/ScriptRunner.h"
#include "host/ShelfShowcase.h"

namespace host {

namespace {

eng::Scene* buildPage(const std::string& name) {
    if (name == "girl") return GirlShowcase::create();
    if (name == "girls") return GirlsShowcase::create();
    if (name == "paint") return PaintShowcase::create();
    if (name == "layout") return LayoutShowcase::create();
    if (name == "photo") return PhotoShowcase::createScene();
    // Every name not tested above ends here, "shelf" included, so a page added to the word list
    // below needs its own test too.
    return ShelfShowcase::create();
}

std::string openPage(const ScriptStep& step) {
    const std::string& name = step.text(0);
    eng::Scene* page = buildPage(name);
    if (!page) return "showcase: the " + name + " page could not be built";
    eng::Director::getInstance()->replaceScene(page);
    return std::string();
}

}  // namespace

void addShowcasePageCommands(ScriptRunner& runner) {
    runner.addCommand({"showcase", {{ScriptArgKind::Word, "page", {"shelf", "paint", "girls", "layout", "girl", "photo"}}}}, openPage);
}

}  // namespace host
