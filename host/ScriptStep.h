#pragma once

#include <string>
#include <vector>

namespace host {

// One parsed argument: the number of a Number or Duration, the text of a Word, FileName or Text.
struct ScriptArg {
    double number = 0.0;
    std::string text;
};

// One command line of a script, checked against the grammar and ready to run.
struct ScriptStep {
    int line = 0;          // 1-based line in the script
    std::string command;
    std::vector<ScriptArg> args;  // one per argument of the command, in order

    float number(size_t index) const { return static_cast<float>(args.at(index).number); }
    double seconds(size_t index) const { return args.at(index).number; }
    const std::string& text(size_t index) const { return args.at(index).text; }
};

}  // namespace host
