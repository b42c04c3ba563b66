/*
 * Builds the table of built-in commands and answers lookups by name, with a usage line made from
 * the same argument specs a line is checked against. Commands sit in a vector in the order they
 * were added, and names stay unique because every insertion goes through one method that replaces.
 */
#include "host/ScriptGrammar.h"

#include <algorithm>

namespace host {

namespace {

ScriptArgSpec number(const char* name) { return {ScriptArgKind::Number, name, {}}; }
ScriptArgSpec distance(const char* name) { return {ScriptArgKind::Distance, name, {}}; }
ScriptArgSpec duration(const char* name) { return {ScriptArgKind::Duration, name, {}}; }

}  // namespace

std::string ScriptCommandSpec::usage() const {
    std::string text = name;
    for (const ScriptArgSpec& arg : args) {
        text += ' ';
        if (arg.choices.empty()) {
            text += arg.name;
            continue;
        }
        // Choices stand in for the argument's name, joined by bars: back and menu give
        // "back|menu".
        for (size_t i = 0; i < arg.choices.size(); ++i) text += (i ? "|" : "") + arg.choices[i];
    }
    return text;
}

ScriptGrammar ScriptGrammar::standard() {
    ScriptGrammar grammar;
    grammar.add({"wait", {duration("seconds")}});
    grammar.add({"tap", {number("x"), number("y")}});
    grammar.add({"drag", {number("x1"), number("y1"), number("x2"), number("y2"), duration("seconds")}});
    grammar.add({"pinch", {number("cx"), number("cy"), distance("d1"), distance("d2"), duration("seconds")}});
    grammar.add({"key", {{ScriptArgKind::Word, "key", {"back", "menu"}}}});
    grammar.add({"background", {duration("seconds")}});
    grammar.add({"shot", {{ScriptArgKind::FileName, "name", {}}}});
    grammar.add({"answer", {{ScriptArgKind::Text, "text", {}}}});
    grammar.add({"log", {{ScriptArgKind::Text, "text", {}}}});
    return grammar;
}

void ScriptGrammar::add(ScriptCommandSpec spec) {
    auto same = [&](const ScriptCommandSpec& c) { return c.name == spec.name; };
    auto it = std::find_if(m_commands.begin(), m_commands.end(), same);
    // Overwriting in place keeps the command's position and leaves a lookup with one match.
    if (it != m_commands.end()) {
        *it = std::move(spec);
    } else {
        m_commands.push_back(std::move(spec));
    }
}

// The pointer goes into the vector, so use it before the next add, which may move the storage.
const ScriptCommandSpec* ScriptGrammar::find(const std::string& name) const {
    for (const ScriptCommandSpec& spec : m_commands) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

}  // namespace host
