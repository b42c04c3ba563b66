#pragma once

#include <string>
#include <vector>

#include "host/ScriptGrammar.h"
#include "host/ScriptStep.h"

namespace host {

// The steps of a script, or the first error as "script:LINE: message".
struct ScriptParseResult {
    std::vector<ScriptStep> steps;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Turns script text into steps. One command per line, words separated by blanks; blank lines
// and lines whose first character (after blanks) is '#' are skipped. Pure: no files, no engine.
class ScriptParser {
public:
    explicit ScriptParser(ScriptGrammar grammar) : m_grammar(std::move(grammar)) {}

    ScriptParseResult parse(const std::string& text) const;  // stops at the first bad line

    // Formats an error the way every script message reads: "script:LINE: message".
    static std::string formatError(int line, const std::string& message);

private:
    // Fills `step` from one non-blank, non-comment line; returns the message of what is wrong.
    std::string parseLine(const std::string& line, ScriptStep& step) const;

    ScriptGrammar m_grammar;
};

}  // namespace host
