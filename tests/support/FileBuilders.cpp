/*
 * Turns plain values into file bytes or text entirely in memory. The small append helpers write to
 * a vector the caller owns, so makeWav gets its header layout purely from the order of its calls.
 * The builders share no state, and a test can chain them, as in base64(gzip(bytes)).
 */
#include "tests/support/FileBuilders.h"

#include <zlib.h>

#include <sstream>

namespace testing_support {

namespace {

// Little-endian whatever the host's byte order: 0x1234 is appended as 34 12. Bits above the low 16
// are dropped.
void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> makeWav(int sampleRate, int channels, int bitsPerSample,
                             const std::vector<int>& samples) {
    const uint32_t bytesPerSample = uint32_t(bitsPerSample / 8);
    // `samples` already counts every channel, so channels don't multiply here: two 16-bit samples
    // make 4 bytes.
    const uint32_t dataSize = uint32_t(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    putU32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, uint32_t(channels));
    putU32(out, uint32_t(sampleRate));
    putU32(out, uint32_t(sampleRate) * uint32_t(channels) * bytesPerSample);
    putU16(out, uint32_t(channels) * bytesPerSample);
    putU16(out, uint32_t(bitsPerSample));
    putTag(out, "data");
    putU32(out, dataSize);
    for (int s : samples) {
        if (bitsPerSample == 8) {
            out.push_back(uint8_t(s));
        } else {
            // Going through int16_t and uint16_t keeps the two's complement bits: -2 becomes
            // 0xFFFE, stored as FE FF.
            putU16(out, uint32_t(uint16_t(int16_t(s))));
        }
    }
    return out;
}

std::string base64(const std::vector<uint8_t>& data) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        // Bytes past the end count as zero and their digits become '='. The single byte 77 gives
        // digits 19 and 16, so "TQ==".
        uint32_t n = data[i] << 16 | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                     (i + 2 < data.size() ? data[i + 2] : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < data.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case so that one Z_FINISH call can take the whole input; total_out then
    // trims the excess.
    std::vector<uint8_t> out(deflateBound(&stream, data.size()) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string plistOf(const PlistKeys& keys) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : keys) {
        xml << "<key>" << key << "</key>";
        // The empty check guards value[0]; an empty value falls through to an empty <real>.
        if (!value.empty() && value[0] == '"')
            xml << "<string>" << value.substr(1) << "</string>\n";
        else
            xml << "<real>" << value << "</real>\n";
    }
    xml << "</dict></plist>\n";
    return xml.str();
}

}  // namespace testing_support
