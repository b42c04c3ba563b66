/*
 * Builds the text of a mail message with CRLF line ends. compose() writes the headers, then either
 * the body alone or, when an attachment name is set, the body and the attachment as two parts
 * between boundary lines. Body and subject stay readable when they are plain ASCII and otherwise
 * become base64. The functions keep no state between calls.
 */
#include "host/EmlWriter.h"

#include <algorithm>
#include <cctype>

namespace host {

namespace {

constexpr size_t kMaxLine = 998;  // RFC 5322's limit for a line without its CRLF

bool isPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Keeps a header value on one line; a line break in it would start another header or end the
// header block.
std::string withoutLineBreaks(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// The text with CRLF line ends; true when every line fits the limit.
bool crlfLines(const std::string& text, std::string& out) {
    out.clear();
    size_t lineLength = 0;
    bool fits = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        out += c;
        // A line of 998 bytes fits and one of 999 does not; after that only the copying goes on.
        fits = fits && ++lineLength <= kMaxLine;
    }
    return fits;
}

// The boundary must not occur in the body, or a reader would split it there. The attachment needs
// no check, since its base64 has no "_".
std::string boundaryFor(const EmlMessage& message) {
    std::string boundary = "=_zarvelle_part";
    while (message.body.find(boundary) != std::string::npos) boundary += "_";
    return boundary;
}

void appendBody(std::string& out, const std::string& body) {
    std::string lines;
    if (isPlainAscii(body) && crlfLines(body, lines)) {
        // The blank line ends the headers, of the whole message or of one part, depending on where
        // compose() calls this.
        out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 7bit\r\n\r\n";
        out += lines + "\r\n";
        return;
    }
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += EmlWriter::base64(std::vector<uint8_t>(body.begin(), body.end()), 76) + "\r\n";
}

}  // namespace

std::string EmlWriter::base64(const std::vector<uint8_t>& bytes, size_t lineLength) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    size_t column = 0;
    auto put = [&](char c) {
        // Breaks before a character, not after a full line, so the text never ends in CRLF; a
        // length of 0 means no breaks.
        if (lineLength && column == lineLength) {
            encoded += "\r\n";
            column = 0;
        }
        encoded += c;
        ++column;
    };
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t b0 = bytes[i];
        // Missing bytes count as 0 and show as "=": the single byte 0x4d gives indexes 19 and 16,
        // so "TQ==".
        const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
        put(kAlphabet[(triple >> 18) & 63]);
        put(kAlphabet[(triple >> 12) & 63]);
        put(i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=');
        put(i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=');
    }
    return encoded;
}

std::string EmlWriter::headerText(const std::string& text) {
    const std::string line = withoutLineBreaks(text);
    if (isPlainAscii(line)) return line;
    return "=?UTF-8?B?" + base64(std::vector<uint8_t>(line.begin(), line.end()), 0) + "?=";
}

std::string EmlWriter::date(time_t when) {
    tm utc{};
    // UTC, to match the fixed +0000 below: 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
    gmtime_r(&when, &utc);
    char buffer[64];
    std::strftime(buffer, sizeof(buffer), "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return buffer;
}

std::string EmlWriter::mimeTypeFor(const std::string& fileName) {
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto endsWith = [&](const char* suffix) {
        const std::string s = suffix;
        // The size test comes first because the subtraction would wrap for a name shorter than the
        // suffix.
        return lower.size() >= s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".png")) return "image/png";
    if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

std::string EmlWriter::compose(const EmlMessage& message) {
    std::string out;
    out += "From: " + headerText(message.from) + "\r\n";
    out += "To: " + (message.to.empty() ? std::string("undisclosed-recipients:;") : headerText(message.to)) + "\r\n";
    out += "Subject: " + headerText(message.subject) + "\r\n";
    out += "Date: " + date(message.date) + "\r\n";
    for (const std::string& header : message.extraHeaders) out += withoutLineBreaks(header) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    if (message.attachmentName.empty()) {
        appendBody(out, message.body);
        return out;
    }
    const std::string boundary = boundaryFor(message);
    // Quoted because "=" is not allowed in an unquoted parameter value.
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    appendBody(out, message.body);
    out += "--" + boundary + "\r\n";
    out += "Content-Type: " + message.attachmentType + "; name=\"" + message.attachmentName + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + message.attachmentName + "\"\r\n\r\n";
    out += base64(message.attachment, 76) + "\r\n";
    // The extra "--" at the end tells a reader that no further part follows.
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace host
