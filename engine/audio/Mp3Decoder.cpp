#include "engine/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/MpegFrameHeader.h"
#include "engine/audio/SampleConverter.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

// The bytes mpg123 reads through our reader callbacks instead of a file descriptor.
struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t position;
};

ssize_t readStream(void* handle, void* buffer, size_t count) {
    auto* stream = static_cast<MemoryStream*>(handle);
    const size_t n = std::min(count, stream->size - stream->position);
    if (n == 0) {
        return 0;
    }
    std::memcpy(buffer, stream->data + stream->position, n);
    stream->position += n;
    return ssize_t(n);
}

off_t seekStream(void* handle, off_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(handle);
    off_t base = 0;
    if (whence == SEEK_CUR) {
        base = off_t(stream->position);
    } else if (whence == SEEK_END) {
        base = off_t(stream->size);
    }
    const off_t target = base + offset;
    if (target < 0 || target > off_t(stream->size)) {
        return -1;
    }
    stream->position = size_t(target);
    return target;
}

// One mpg123 handle reading a memory stream as 32-bit float, from the first frame of a real
// stream on (never opened when there is none); closed and freed on scope exit.
class Mpg123Reader {
public:
    Mpg123Reader(const uint8_t* data, size_t size) : m_stream{data, size, 0} {
        size_t start = 0;
        if (!MpegFrameHeader::findStream(data, size, start)) {
            return;
        }
        m_stream = MemoryStream{data + start, size - start, 0};
        static std::once_flag s_init;
        std::call_once(s_init, [] { mpg123_init(); });
        m_handle = mpg123_new(nullptr, nullptr);
        if (!m_handle) {
            return;
        }
        mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_format_none(m_handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i) {
            mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        }
        if (mpg123_replace_reader_handle(m_handle, readStream, seekStream, nullptr) != MPG123_OK ||
            mpg123_open_handle(m_handle, &m_stream) != MPG123_OK) {
            mpg123_delete(m_handle);
            m_handle = nullptr;
            return;
        }
        m_open = mpg123_getformat(m_handle, &m_rate, &m_channels, &m_encoding) == MPG123_OK && m_rate > 0 &&
                 m_channels > 0;
    }
    ~Mpg123Reader() {
        if (m_handle) {
            mpg123_close(m_handle);
            mpg123_delete(m_handle);
        }
    }
    Mpg123Reader(const Mpg123Reader&) = delete;
    Mpg123Reader& operator=(const Mpg123Reader&) = delete;

    bool isOpen() const { return m_open; }
    size_t streamSize() const { return m_stream.size; }
    long rate() const { return m_rate; }
    int channels() const { return m_channels; }
    mpg123_handle* handle() const { return m_handle; }

private:
    MemoryStream m_stream;
    mpg123_handle* m_handle = nullptr;
    long m_rate = 0;
    int m_channels = 0;
    int m_encoding = 0;
    bool m_open = false;
};

constexpr size_t kReadChunkFrames = 8192;
// No MPEG audio stream packs more sample frames into a byte than this (8 kbit/s at 24 kHz gives 24).
constexpr size_t kMaxFramesPerByte = 48;

bool fail(const std::string& name, const std::string& why) {
    engineLog("Mp3Decoder", why + ": " + name);
    return false;
}

// Reads every sample into pcm (interleaved, the stream's own channels and rate).
bool readAll(Mpg123Reader& reader, std::vector<float>& pcm) {
    const size_t channels = size_t(reader.channels());
    // Room for the announced length plus the one chunk read past it, so the buffer never moves;
    // the announcement is believed only as far as the bytes could hold it.
    const off_t announced = mpg123_length(reader.handle());
    if (announced > 0) {
        const size_t expected = std::min(size_t(announced), reader.streamSize() * kMaxFramesPerByte);
        pcm.reserve((expected + kReadChunkFrames) * channels);
    }
    size_t filled = 0;
    for (;;) {
        pcm.resize(filled + kReadChunkFrames * channels);
        size_t bytes = 0;
        const int result = mpg123_read(reader.handle(), reinterpret_cast<unsigned char*>(pcm.data() + filled),
                                       kReadChunkFrames * channels * sizeof(float), &bytes);
        filled += bytes / sizeof(float);
        if (result == MPG123_DONE) {
            break;
        }
        if (result == MPG123_NEW_FORMAT) {
            continue;  // the first call announces the format already read by getformat
        }
        if (result != MPG123_OK) {
            break;  // a damaged tail ends the sound where the damage starts
        }
    }
    pcm.resize(filled - filled % channels);
    return !pcm.empty();
}

}  // namespace

bool Mp3Decoder::decode(const std::string& name, const uint8_t* data, size_t size, int outputRate,
                        AudioBuffer& out) const {
    Mpg123Reader reader(data, size);
    if (!reader.isOpen()) {
        return fail(name, "no MPEG audio stream");
    }
    std::vector<float> pcm;
    if (!readAll(reader, pcm)) {
        return fail(name, "no decodable MPEG audio frames");
    }
    if (reader.channels() != AudioBuffer::kChannels) {
        pcm =
            SampleConverter::toStereo(pcm.data(), pcm.size() / size_t(reader.channels()), reader.channels());
    }
    out.samples = SampleConverter::resampleStereo(std::move(pcm), int(reader.rate()), outputRate);
    out.sampleRate = outputRate;
    return true;
}

bool Mp3Decoder::probeDuration(const std::string& name, const uint8_t* data, size_t size,
                               double& seconds) const {
    Mpg123Reader reader(data, size);
    if (!reader.isOpen()) {
        return fail(name, "no MPEG audio stream");
    }
    mpg123_scan(reader.handle());
    const off_t frames = mpg123_length(reader.handle());
    if (frames <= 0) {
        return fail(name, "no decodable MPEG audio frames");
    }
    seconds = double(frames) / double(reader.rate());
    return true;
}

}  // namespace eng
