#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/ScriptGrammar.h"
#include "host/ScriptStep.h"
#include "host/ScriptTarget.h"

namespace host {

// Runs scripts against a target, frame by frame at 60 frames per second, so a run is
// deterministic and as fast as the machine allows.
//
// Timing of the built-in commands (F = one frame of 1/60 s, N = round(seconds * 60)):
//   wait S              N frames
//   tap X Y             down, F, up, F
//   drag X1 Y1 X2 Y2 S  down at the start; N times: F, a move 1/N further (at least once); up at the end, F
//   pinch CX CY D1 D2 S two fingers (ids 0 and 1) left and right of the centre, D apart,
//                       going from D1 to D2 the same way as a drag
//   key back|menu       the key, F
//   background S        background, N frames (the program is stopped), foreground
//   shot NAME           PNG of the current frame into the output folder (".png" added when missing);
//                       refused before the first frame
//   answer TEXT         the next host dialog's answer
//   log TEXT            one log line
// Gestures use touch ids from 0. The run stops at the first failing step; a program that ends
// while steps remain fails the run at the first step it did not run.
class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Runs one step; returns "" on success, or the message the run stops with.
    using Handler = std::function<std::string(const ScriptStep& step)>;

    explicit ScriptRunner(ScriptTarget& target);  // with the built-in commands

    // Adds a command, or replaces the one of the same name (the game adds its own this way).
    void addCommand(ScriptCommandSpec spec, Handler handler);
    const ScriptGrammar& grammar() const { return m_grammar; }

    void setOutputFolder(const std::string& folder) { m_outputFolder = folder; }  // for "shot"
    const std::string& outputFolder() const { return m_outputFolder; }

    // Parses the whole script, then runs it. False with error() set ("script:LINE: message") when
    // a line is bad, a step fails or the program ends before the last line; nothing runs when
    // parsing fails. The caller reports the error.
    bool runText(const std::string& text);
    bool runFile(const std::string& path);
    const std::string& error() const { return m_error; }
    const std::vector<std::string>& screenshots() const { return m_screenshots; }  // paths saved

    // ---- for handlers ----
    static int framesFor(double seconds);  // round(seconds * 60)
    void runFrames(int count);
    ScriptTarget& target() { return m_target; }
    int currentLine() const { return m_currentLine; }  // of the step running; 0 outside a run

private:
    void addBuiltIns();
    bool fail(const std::string& message);
    // A gesture of the given fingers, each moving from its start to its end point over `seconds`.
    void gesture(const std::vector<TouchPoint>& from, const std::vector<TouchPoint>& to, double seconds);
    std::string shot(const std::string& name);

    ScriptTarget& m_target;
    ScriptGrammar m_grammar;
    std::map<std::string, Handler> m_handlers;
    std::string m_outputFolder = "out";
    std::string m_error;
    std::vector<std::string> m_screenshots;
    int m_framesRun = 0;  // by this run so far
    int m_currentLine = 0;
};

}  // namespace host
