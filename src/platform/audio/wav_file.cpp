/*
 * Turns the bytes of a WAV file into float samples, and float samples into a mono 16-bit file.
 * parseWav walks the chunks, keeps the format that readFormat has checked, and decodes the first
 * 'data' chunk through readSample. Input it can't accept ends in a WavError carrying the byte
 * offset of the trouble. encodeWav builds its file front to back with the put helpers, so its
 * sizes are worked out before any sample is written.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace ta {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Assembles little-endian bytes one by one, so `p` needs no alignment. The top byte is widened to
// unsigned first, since shifting it as an int could reach the sign bit.
uint32_t readU32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t readU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
std::string fourCc(const uint8_t* p) {
    return std::string(reinterpret_cast<const char*>(p), 4);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// `at` is the offset of the chunk's header, and `body` starts 8 bytes later. The caller has
// already made sure that `size` bytes follow.
Format readFormat(const uint8_t* body, uint32_t size, size_t at) {
    if (size < 16) throw WavError(at, "the 'fmt ' chunk is " + std::to_string(size) + " bytes, at least 16 are needed");
    Format f;
    f.tag = readU16(body);
    f.channels = readU16(body + 2);
    // Capped one above the highest rate, so that a huge value can't turn negative as an int and
    // still fails the range check below. The error message reads the uncapped value again.
    f.sampleRate = static_cast<int>(std::min<uint32_t>(readU32(body + 4), kHighestSampleRate + 1));
    uint16_t blockAlign = readU16(body + 12);
    f.bits = readU16(body + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 40)
            throw WavError(at, "the extensible 'fmt ' chunk is " + std::to_string(size) + " bytes, 40 are needed");
        // The sub-format's GUID begins with the plain format tag.
        f.tag = readU16(body + 24);
    }
    size_t at8 = at + 8;
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        throw WavError(at8, "sample format " + std::to_string(f.tag) + " is not supported (integer PCM or float only)");
    if (f.channels == 0) throw WavError(at8 + 2, "the file has no channels");
    if (f.sampleRate < kLowestSampleRate || f.sampleRate > kHighestSampleRate)
        throw WavError(at8 + 4, "the sample rate " + std::to_string(readU32(body + 4)) + " Hz is outside " +
                                    std::to_string(kLowestSampleRate) + " to " + std::to_string(kHighestSampleRate));
    bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.tag == kFormatPcm && !pcmBits) || (f.tag == kFormatFloat && !floatBits))
        throw WavError(at8 + 14, std::to_string(f.bits) + "-bit samples are not supported in this format");
    // Stereo at 16 bits must give 2 * 16 / 8 = 4 bytes.
    if (blockAlign != f.channels * f.bits / 8)
        throw WavError(at8 + 12, "block size " + std::to_string(blockAlign) + " does not fit " +
                                     std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
    return f;
}

// Relies on readFormat having refused other depths: a float that isn't 32 bits is read as 64, and
// the default case is 32-bit PCM. Float samples keep their value, even beyond -1 to 1.
float readSample(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about
            // 0.992.
            return (p[0] - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(readU16(p)) / 32768.0f;
        case 24: {
            int32_t v = p[0] | p[1] << 8 | p[2] << 16;
            // Extends the sign of 24 bits: 0xFFFFFF is 16777215, less 16777216 gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(readU32(p)) / 2147483648.0);
    }
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

WavSound parseWav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12)
        throw WavError(0, "the file is " + std::to_string(bytes.size()) + " bytes, too short for a WAV file");
    const uint8_t* base = bytes.data();
    if (fourCc(base) != "RIFF") throw WavError(0, "not a RIFF file (it begins with '" + fourCc(base) + "')");
    if (fourCc(base + 8) != "WAVE")
        throw WavError(8, "a RIFF file, but of kind '" + fourCc(base + 8) + "', not 'WAVE'");
    std::optional<Format> format;
    size_t at = 12;
    // Fewer than 8 bytes left can't hold a chunk header, so such a tail ends the search. The
    // condition also keeps `remaining` from wrapping below zero.
    while (at + 8 <= bytes.size()) {
        std::string id = fourCc(base + at);
        uint32_t size = readU32(base + at + 4);
        size_t remaining = bytes.size() - at - 8;
        // Everything that reads `body` depends on this check to stay inside `bytes`.
        if (size > remaining)
            throw WavError(at, "the '" + id + "' chunk claims " + std::to_string(size) + " bytes, but only " +
                                   std::to_string(remaining) + " follow");
        const uint8_t* body = base + at + 8;
        if (id == "fmt ") {
            format = readFormat(body, size, at);
        } else if (id == "data") {
            if (!format) throw WavError(at, "the 'data' chunk comes before any 'fmt ' chunk");
            // Never 0, because readFormat refuses a file without channels or with an unknown
            // depth; the divisions below need that.
            size_t frameBytes = static_cast<size_t>(format->channels) * format->bits / 8;
            if (size % frameBytes != 0)
                throw WavError(at, "the 'data' chunk's " + std::to_string(size) + " bytes are not whole frames of " +
                                       std::to_string(frameBytes) + " bytes");
            // Counts frames, so the limit in seconds is the same for mono and stereo. It comes
            // before the resize, so an overlong sound allocates nothing.
            if (size / frameBytes > static_cast<size_t>(kLongestSound) * format->sampleRate)
                throw WavError(at, "the sound lasts " + std::to_string(size / frameBytes / format->sampleRate) +
                                       " s, beyond the budget of " + std::to_string(kLongestSound) + " s");
            WavSound sound;
            sound.sampleRate = format->sampleRate;
            sound.channels = format->channels;
            // Counts single samples over all channels, which stay interleaved as in the file.
            size_t count = size / (format->bits / 8);
            sound.samples.resize(count);
            for (size_t i = 0; i < count; ++i) sound.samples[i] = readSample(body + i * (format->bits / 8), *format);
            return sound;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. Unknown chunks are skipped this way too.
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    throw WavError(at, format ? "the file ends without a 'data' chunk" : "the file ends without a 'fmt ' chunk");
}

std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for 'WAVE', 24 for the 'fmt ' chunk and 8
    // for the 'data' header make 36.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, kFormatPcm);
    putU16(out, 1);
    putU32(out, static_cast<uint32_t>(sampleRate));
    putU32(out, static_cast<uint32_t>(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : samples) {
        float clipped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 within 16 bits, where 32768 would not fit. parseWav divides
        // by 32768, so 1.0 comes back as about 0.99997.
        putU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

}  // namespace ta
