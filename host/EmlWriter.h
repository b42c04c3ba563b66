#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace host {

// One e-mail as an Internet message file (.eml): RFC 5322 headers, a UTF-8 text body and at
// most one attachment as a base64 MIME part. Header texts lose their line breaks, so no text
// can add a header; non-ASCII header texts are encoded as RFC 2047 words.
struct EmlMessage {
    std::string from;
    std::string to;                         // empty: undisclosed recipients
    std::string subject;
    std::string body;
    time_t date = 0;
    std::vector<std::string> extraHeaders;  // "Name: value", sanitised like the others
    std::string attachmentName;             // a plain file name; no part when empty
    std::string attachmentType;             // MIME type of the attachment
    std::vector<uint8_t> attachment;
};

class EmlWriter {
public:
    static std::string compose(const EmlMessage& message);  // CRLF line ends throughout
    static std::string base64(const std::vector<uint8_t>& bytes, size_t lineLength);  // 0: one line
    static std::string headerText(const std::string& text);  // one line; RFC 2047 when not ASCII
    static std::string date(time_t when);                    // "Mon, 02 Jan 2006 15:04:05 +0000"
    static std::string mimeTypeFor(const std::string& fileName);  // by extension
};

}  // namespace host
