#pragma once

#include <string>
#include <vector>

namespace host {

// Bounds of the numbers a script may give: far beyond any screen, and an hour of play per step.
constexpr double kMaxScriptCoordinate = 100000.0;  // design points
constexpr double kMaxScriptSeconds = 3600.0;

// What one argument of a script command may be.
enum class ScriptArgKind {
    Number,    // a coordinate: a number within +-kMaxScriptCoordinate
    Distance,  // a length: a number from 0 to kMaxScriptCoordinate
    Duration,  // seconds: a number from 0 to kMaxScriptSeconds
    Word,      // one token; when choices are given, one of them
    FileName,  // one token usable as a file name inside a folder: no '/', no control character, not "." or ".."
    Text,      // the rest of the line, at least one character and no NUL; only as the last argument
};

struct ScriptArgSpec {
    ScriptArgKind kind = ScriptArgKind::Number;
    std::string name;                  // shown in messages: "x", "seconds"
    std::vector<std::string> choices;  // Word only; empty = any word
};

// One command of the script language: its name and its arguments, in order.
struct ScriptCommandSpec {
    std::string name;
    std::vector<ScriptArgSpec> args;

    std::string usage() const;  // "drag x1 y1 x2 y2 seconds", "key back|menu"
};

// The set of commands a parser accepts. Pure data: the runner pairs each with a handler.
class ScriptGrammar {
public:
    static ScriptGrammar standard();  // wait, tap, drag, pinch, key, background, shot, answer, log

    void add(ScriptCommandSpec spec);  // replaces a command of the same name
    const ScriptCommandSpec* find(const std::string& name) const;  // null when unknown
    const std::vector<ScriptCommandSpec>& commands() const { return m_commands; }

private:
    std::vector<ScriptCommandSpec> m_commands;
};

}  // namespace host
