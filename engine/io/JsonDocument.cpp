#include "engine/io/JsonDocument.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

namespace {

constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// In place, so strings stay in the buffer; every string checked to be well-formed UTF-8. A text of
// ASCII bytes alone is well-formed throughout, so it is read without the check.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag;
constexpr unsigned kAsciiParseFlags = rapidjson::kParseInsituFlag;
// The recursive reader is the faster one but uses stack for every level; texts nested deeper
// than this are read again with the iterative reader, whose stack use does not grow.
constexpr unsigned kRecursiveDepth = 256;

// Hands the reader's events to the document and stops the reader past kRecursiveDepth levels.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(rapidjson::Document& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned u) { return m_document.Uint(u); }
    bool Int64(int64_t i) { return m_document.Int64(i); }
    bool Uint64(uint64_t u) { return m_document.Uint64(u); }
    bool Double(double d) { return m_document.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return m_document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_document.Key(text, length, copy); }
    bool StartObject() { return enter() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        return m_document.EndObject(members);
    }
    bool StartArray() { return enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --m_depth;
        return m_document.EndArray(elements);
    }

private:
    bool enter() {
        if (m_depth == kRecursiveDepth) return false;
        ++m_depth;
        return true;
    }

    rapidjson::Document& m_document;
    unsigned m_depth = 0;
};

bool isAscii(std::string_view text) {
    unsigned char bits = 0;
    for (char c : text) bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

// Parses text in place into document with the recursive reader; a result of kParseErrorTermination
// means the text is nested more than kRecursiveDepth levels deep.
template <unsigned flags>
rapidjson::ParseResult parseRecursively(rapidjson::Document& document, char* text) {
    rapidjson::ParseResult result;
    auto generate = [text, &result](rapidjson::Document& target) {
        DepthLimitedBuilder builder(target);
        rapidjson::InsituStringStream stream(text);
        rapidjson::Reader reader;
        result = reader.Parse<flags>(stream, builder);
        return !result.IsError();
    };
    document.Populate(generate);
    return result;
}

// The recursive reader first; the iterative one when the text is nested too deeply for it. The
// in-place readers read up to the zero a std::string keeps after its bytes.
template <unsigned flags>
rapidjson::ParseResult parseWithFlags(std::unique_ptr<rapidjson::Document>& document, std::string& buffer,
                                      const std::function<void()>& restoreBuffer, size_t start) {
    rapidjson::ParseResult result = parseRecursively<flags>(*document, buffer.data() + start);
    if (result.Code() != rapidjson::kParseErrorTermination) return result;
    restoreBuffer();  // the first attempt has changed the buffer in place
    document = std::make_unique<rapidjson::Document>();
    return document->ParseInsitu<flags | rapidjson::kParseIterativeFlag>(buffer.data() + start);
}

}  // namespace

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&& other) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept = default;

bool JsonDocument::parse(std::string_view text, const std::string& source) {
    m_buffer.assign(text);
    return parseBuffer(source, [this, text] { m_buffer.assign(text); });
}

bool JsonDocument::parseFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(filename);  // logs when missing
    if (fullPath.empty()) {
        m_buffer.clear();
        m_document.reset();
        m_valid = false;
        return false;
    }
    // Read straight into the buffer parsed in place; a text too deep for the first reader is read again.
    m_buffer = files->getStringFromFile(fullPath);
    return parseBuffer(fullPath, [this, files, &fullPath] { m_buffer = files->getStringFromFile(fullPath); });
}

bool JsonDocument::parseBuffer(const std::string& source, const std::function<void()>& restoreBuffer) {
    // A short text would be kept inside the string object itself and move with it, leaving the
    // values pointing at the old place; on the heap it stays put when the document moves.
    m_buffer.reserve(std::max(m_buffer.size(), sizeof(std::string)));
    const std::string_view text = m_buffer;
    size_t start = 0;
    if (text.size() >= sizeof kByteOrderMark &&
        std::equal(kByteOrderMark, kByteOrderMark + sizeof kByteOrderMark, text.begin(),
                   [](uint8_t mark, char c) { return mark == static_cast<uint8_t>(c); })) {
        start = sizeof kByteOrderMark;
    }
    m_document = std::make_unique<rapidjson::Document>();
    // The in-place parser stops at the first zero byte, so one inside the text would hide
    // whatever follows it; JSON has no place for a raw NUL anyway.
    const size_t nul = text.find('\0', start);
    if (nul != std::string_view::npos) return fail(source, nul, "A NUL byte inside the text.");
    const rapidjson::ParseResult result =
        isAscii(text) ? parseWithFlags<kAsciiParseFlags>(m_document, m_buffer, restoreBuffer, start)
                      : parseWithFlags<kParseFlags>(m_document, m_buffer, restoreBuffer, start);
    if (result.IsError()) {
        return fail(source, result.Offset() + start, rapidjson::GetParseError_En(result.Code()));
    }
    m_valid = true;
    return true;
}

bool JsonDocument::fail(const std::string& source, size_t offset, const char* why) {
    engineLog("JsonDocument", source + ": parse error at offset " + std::to_string(offset) + ": " + why);
    m_valid = false;
    return false;
}

JsonValue JsonDocument::root() const {
    return m_valid ? JsonValue(m_document.get()) : JsonValue();
}

}  // namespace eng
