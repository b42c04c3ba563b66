/*
 * Splits a script into lines and checks each against the grammar, giving typed steps that are
 * ready to run. A line is cut into tokens, its first word is looked up, the arguments are counted
 * and then each word is checked. The checks return an empty string for success or a message, and
 * the first message ends the parse. A trailing free text is cut from the raw line, not from the
 * tokens, so its inner spacing survives.
 */
#include "host/ScriptParser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

// Carriage return counts as blank, so lines ending in CRLF parse like those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A word of a line and where it starts, so a Text argument can take the rest of the line as written.
struct Token {
    std::string text;
    size_t start = 0;
};

std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> tokens;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        size_t start = pos;
        while (pos < line.size() && !isBlank(line[pos])) ++pos;
        // Trailing blanks leave start equal to pos, and no empty token is added.
        if (pos > start) tokens.push_back({line.substr(start, pos - start), start});
    }
    return tokens;
}

std::string trimRight(std::string text) {
    while (!text.empty() && isBlank(text.back())) text.pop_back();
    return text;
}

// strtod stops at the first character it cannot use, so "12x" fails the end test, as does a word
// with a NUL inside. "nan" and values that overflow to infinity fail the finite test.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool hasControlCharacter(const std::string& text) {
    for (char c : text) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative where
        // char is signed.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return true;
    }
    return false;
}

bool isFileName(const std::string& text) {
    return text != "." && text != ".." && text.find('/') == std::string::npos && !hasControlCharacter(text);
}

std::string formatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The range a number argument must lie in.
struct NumberRange {
    double low;
    double high;
};

NumberRange rangeOf(ScriptArgKind kind) {
    switch (kind) {
        case ScriptArgKind::Duration: return {0.0, kMaxScriptSeconds};
        case ScriptArgKind::Distance: return {0.0, kMaxScriptCoordinate};
        default: return {-kMaxScriptCoordinate, kMaxScriptCoordinate};
    }
}

std::string checkRange(const std::string& prefix, ScriptArgKind kind, double value, const std::string& word) {
    NumberRange range = rangeOf(kind);
    // Durations and distances start at 0, so -1 gets this plainer message; a coordinate's low
    // bound is -100000 and passes by.
    if (range.low == 0.0 && value < 0.0) return prefix + " must not be negative: " + word;
    if (value < range.low || value > range.high) {
        return prefix + " must be from " + formatNumber(range.low) + " to " + formatNumber(range.high) + ": " + word;
    }
    return "";
}

// The text in quotes, control characters written as \xNN so the message prints whole.
std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            result += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        result += escaped;
    }
    return result + "\"";
}

// Checks one word against its argument and stores it; returns what is wrong, or "".
std::string parseWord(const ScriptCommandSpec& spec, const ScriptArgSpec& arg, const std::string& word,
                      ScriptArg& out) {
    const std::string prefix = spec.name + ": " + arg.name;
    switch (arg.kind) {
        case ScriptArgKind::Number:
        case ScriptArgKind::Distance:
        case ScriptArgKind::Duration:
            if (!parseNumber(word, out.number)) return prefix + " is not a number: " + quoted(word);
            return checkRange(prefix, arg.kind, out.number, word);
        case ScriptArgKind::Word:
            out.text = word;
            if (arg.choices.empty()) return "";
            for (const std::string& choice : arg.choices) {
                if (choice == word) return "";
            }
            return prefix + " must be one of " + spec.usage().substr(spec.name.size() + 1) + ", not " + quoted(word);
        case ScriptArgKind::FileName:
            out.text = word;
            return isFileName(word) ? "" : prefix + " is not a file name: " + quoted(word);
        case ScriptArgKind::Text:
            break;
    }
    out.text = word;
    return "";
}

}  // namespace

std::string ScriptParser::formatError(int line, const std::string& message) {
    return "script:" + std::to_string(line) + ": " + message;
}

ScriptParseResult ScriptParser::parse(const std::string& text) const {
    ScriptParseResult result;
    size_t begin = 0;
    int lineNumber = 0;
    // begin may equal the size, so an empty text still counts as one blank line; end + 1 then lies
    // past the size and ends the loop.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        // Counted before blank lines and comments are skipped, so messages give the line's place
        // in the whole script.
        ++lineNumber;
        begin = end + 1;

        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        ScriptStep step;
        step.line = lineNumber;
        std::string message = parseLine(line, step);
        if (!message.empty()) {
            // A failed result carries no steps, not even the good ones before the bad line.
            result.steps.clear();
            result.error = formatError(lineNumber, message);
            return result;
        }
        result.steps.push_back(std::move(step));
    }
    return result;
}

std::string ScriptParser::parseLine(const std::string& line, ScriptStep& step) const {
    std::vector<Token> tokens = tokenize(line);
    // The caller has skipped lines made only of blanks, so there is at least one token.
    step.command = tokens.front().text;
    const ScriptCommandSpec* spec = m_grammar.find(step.command);
    if (!spec) return "unknown command " + quoted(step.command);

    bool endsWithText = !spec->args.empty() && spec->args.back().kind == ScriptArgKind::Text;
    size_t words = spec->args.size() - (endsWithText ? 1 : 0);
    size_t given = tokens.size() - 1;
    // A text needs at least one token beyond the fixed words: for log, words is 0 and given must
    // be 1 or more. Without a text the count must match exactly, 5 for drag.
    if (endsWithText ? given <= words : given != words) {
        std::string count = std::to_string(words) + (words == 1 ? " argument" : " arguments");
        std::string expected = !endsWithText ? count : words == 0 ? "a text" : count + " and a text";
        return spec->name + ": expected " + expected + " (" + spec->usage() + "), got " + std::to_string(given);
    }

    step.args.resize(spec->args.size());
    for (size_t i = 0; i < words; ++i) {
        std::string message = parseWord(*spec, spec->args[i], tokens[i + 1].text, step.args[i]);
        if (!message.empty()) return message;
    }
    if (endsWithText) {
        std::string& text = step.args.back().text;
        // Token 0 is the command, so words + 1 is where the text begins. For "log a  b" that is
        // the "a", and the text keeps both inner blanks but loses trailing ones.
        text = trimRight(line.substr(tokens[words + 1].start));
        if (text.find('\0') != std::string::npos) return spec->name + ": " + spec->args.back().name + " holds a NUL";
    }
    return "";
}

}  // namespace host
