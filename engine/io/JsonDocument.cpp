#include "engine/io/JsonDocument.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

namespace {

constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// In place, so strings stay in the buffer; iterative, so deep nesting cannot exhaust the stack;
// every string checked to be well-formed UTF-8.
constexpr unsigned kParseFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

}  // namespace

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&& other) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept = default;

bool JsonDocument::parse(std::string_view text, const std::string& source) {
    m_buffer.assign(text.begin(), text.end());
    return parseBuffer(source);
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
    m_buffer = files->getDataFromFile(fullPath);
    return parseBuffer(fullPath);
}

bool JsonDocument::parseBuffer(const std::string& source) {
    size_t start = 0;
    if (m_buffer.size() >= sizeof kByteOrderMark &&
        std::equal(kByteOrderMark, kByteOrderMark + sizeof kByteOrderMark, m_buffer.begin())) {
        start = sizeof kByteOrderMark;
    }
    // The in-place parser stops at the first zero byte, so one inside the text would hide
    // whatever follows it; JSON has no place for a raw NUL anyway.
    auto nul = std::find(m_buffer.begin() + std::ptrdiff_t(start), m_buffer.end(), uint8_t(0));
    const size_t nulOffset = size_t(nul - m_buffer.begin());
    m_buffer.push_back(0);  // the in-place parser reads up to a terminating zero
    m_document = std::make_unique<rapidjson::Document>();
    if (nulOffset < m_buffer.size() - 1) {
        return fail(source, nulOffset, "A NUL byte inside the text.");
    }
    m_document->ParseInsitu<kParseFlags>(reinterpret_cast<char*>(m_buffer.data() + start));
    if (m_document->HasParseError()) {
        return fail(source, m_document->GetErrorOffset() + start,
                    rapidjson::GetParseError_En(m_document->GetParseError()));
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
