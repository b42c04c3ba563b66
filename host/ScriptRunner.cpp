/*
 * Executes scripts by turning each step into calls on the target, with time advanced in whole
 * frames of fixed length. Built-in commands are registered the same way as added ones, spec to the
 * grammar and handler to a map, so whatever parses has a handler. A run parses the whole text
 * first, then calls the handlers in order until one returns a message or the target has ended.
 */
#include "host/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "host/ScriptParser.h"

namespace host {

namespace {

// The fingers sit half the distance to either side: centre (500, 300) and distance 200 give (400,
// 300) and (600, 300).
std::vector<TouchPoint> pinchFingers(const eng::Vec2& centre, float distance) {
    eng::Vec2 half(distance * 0.5f, 0.0f);
    return {{0, centre - half}, {1, centre + half}};
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptTarget& target) : m_target(target) { addBuiltIns(); }

void ScriptRunner::addCommand(ScriptCommandSpec spec, Handler handler) {
    // The handler is stored first because the next line moves the spec away, name included.
    m_handlers[spec.name] = std::move(handler);
    m_grammar.add(std::move(spec));
}

void ScriptRunner::addBuiltIns() {
    ScriptGrammar standard = ScriptGrammar::standard();
    auto add = [&](const char* name, Handler handler) { addCommand(*standard.find(name), std::move(handler)); };

    add("wait", [this](const ScriptStep& s) {
        runFrames(framesFor(s.seconds(0)));
        return std::string();
    });
    add("tap", [this](const ScriptStep& s) {
        std::vector<TouchPoint> finger{{0, eng::Vec2(s.number(0), s.number(1))}};
        m_target.sendTouches(TouchPhase::Began, finger);
        // A frame between the two calls lets the program run with the finger down before it lifts.
        runFrames(1);
        m_target.sendTouches(TouchPhase::Ended, finger);
        runFrames(1);
        return std::string();
    });
    add("drag", [this](const ScriptStep& s) {
        gesture({{0, eng::Vec2(s.number(0), s.number(1))}}, {{0, eng::Vec2(s.number(2), s.number(3))}}, s.seconds(4));
        return std::string();
    });
    add("pinch", [this](const ScriptStep& s) {
        eng::Vec2 centre(s.number(0), s.number(1));
        gesture(pinchFingers(centre, s.number(2)), pinchFingers(centre, s.number(3)), s.seconds(4));
        return std::string();
    });
    add("key", [this](const ScriptStep& s) {
        bool back = s.text(0) == "back";
        m_target.sendKey(back ? eng::EventKeyboard::KeyCode::Back : eng::EventKeyboard::KeyCode::Menu);
        runFrames(1);
        return std::string();
    });
    add("background", [this](const ScriptStep& s) {
        m_target.enterBackground();
        runFrames(framesFor(s.seconds(0)));
        m_target.enterForeground();
        return std::string();
    });
    add("shot", [this](const ScriptStep& s) { return shot(s.text(0)); });
    add("answer", [this](const ScriptStep& s) {
        m_target.pushAnswer(s.text(0));
        return std::string();
    });
    add("log", [](const ScriptStep& s) {
        eng::engineLog("script", s.text(0));
        return std::string();
    });
}

// Rounds to the nearest frame: 0.5 s gives 30, 0.01 s (0.6 of a frame) gives 1 and 0.005 s (0.3)
// gives 0.
int ScriptRunner::framesFor(double seconds) { return static_cast<int>(std::lround(seconds / kFrameSeconds)); }

void ScriptRunner::runFrames(int count) {
    // The end is tested before each frame, so a long wait stops once the program has quit.
    for (int i = 0; i < count && !m_target.hasEnded(); ++i) {
        m_target.runFrame(kFrameSeconds);
        ++m_framesRun;
    }
}

void ScriptRunner::gesture(const std::vector<TouchPoint>& from, const std::vector<TouchPoint>& to, double seconds) {
    // At least one move, so a gesture of 0 seconds still travels to its end point before lifting.
    int moves = std::max(1, framesFor(seconds));
    m_target.sendTouches(TouchPhase::Began, from);
    std::vector<TouchPoint> now = from;
    for (int i = 1; i <= moves; ++i) {
        runFrames(1);
        float t = static_cast<float>(i) / static_cast<float>(moves);
        // Interpolates from the fixed start, not the last position, so rounding does not build up;
        // with 4 moves t is 0.25, 0.5, 0.75 and 1. Both lists must hold the same fingers in the
        // same order.
        for (size_t f = 0; f < now.size(); ++f) now[f].point = from[f].point.lerp(to[f].point, t);
        m_target.sendTouches(TouchPhase::Moved, now);
    }
    m_target.sendTouches(TouchPhase::Ended, to);
    runFrames(1);
}

std::string ScriptRunner::shot(const std::string& name) {
    if (m_framesRun == 0) return "shot: nothing is drawn before the first frame; wait a frame first";
    std::error_code ignored;
    // The error code keeps this from throwing; what decides the step is whether the picture gets
    // saved.
    std::filesystem::create_directories(m_outputFolder, ignored);
    std::string path = (std::filesystem::path(m_outputFolder) / name).string();
    if (!endsWith(path, ".png")) path += ".png";
    if (!m_target.saveScreenshot(path)) return "shot: could not write " + path;
    m_screenshots.push_back(path);
    return "";
}

bool ScriptRunner::fail(const std::string& message) {
    m_error = message;
    return false;
}

bool ScriptRunner::runText(const std::string& text) {
    // The error and the frame count start afresh with each run, while the list of saved
    // screenshots keeps growing.
    m_error.clear();
    m_framesRun = 0;
    ScriptParseResult parsed = ScriptParser(m_grammar).parse(text);
    if (!parsed.ok()) return fail(parsed.error);
    int lastLine = 0;
    for (const ScriptStep& step : parsed.steps) {
        // Tested before each step and not after the last, so a script whose final step ends the
        // program succeeds.
        if (m_target.hasEnded()) {
            return fail(ScriptParser::formatError(
                step.line, "not run: the program ended " +
                               (lastLine ? "at line " + std::to_string(lastLine) : std::string("before the script"))));
        }
        m_currentLine = step.line;
        std::string message = m_handlers.at(step.command)(step);
        m_currentLine = 0;
        if (!message.empty()) return fail(ScriptParser::formatError(step.line, message));
        lastLine = step.line;
    }
    return true;
}

bool ScriptRunner::runFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("script: cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return runText(text.str());
}

}  // namespace host
