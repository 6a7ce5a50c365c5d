/*
 * Checks the WAV parser on files put together in memory. The helpers nest: put16 and put32 write
 * numbers, chunk wraps a body with its id and size, fmt builds the format chunk, and riff joins
 * chunks into a whole file. The tests read back encoded sound, decode each supported sample width,
 * skip unknown chunks, and compare the exact message for a range of broken files.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ta {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as WAV files need, whatever the byte order of the machine.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// The id must have at least four characters, of which four are used. The size counts the body
// alone, and no padding is added, so a caller with an odd body appends that byte itself.
Bytes chunk(const char* id, const Bytes& body) {
    Bytes out(id, id + 4);
    put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    // Unsigned arithmetic: for the 4 GHz case this product wraps round, and the parser is still
    // expected to complain about the rate itself.
    put32(b, rate * channels * bits / 8);
    put16(b, static_cast<uint16_t>(channels * bits / 8));
    put16(b, bits);
    return chunk("fmt ", b);
}

// The kind is part of the body and so of the RIFF size. It puts the first chunk at byte 12 and
// that chunk's body at 20. After a 16-byte format the next chunk starts at 36, which is where many
// of the expected messages point.
Bytes riff(const std::vector<Bytes>& chunks, const char* kind = "WAVE") {
    Bytes body(kind, kind + 4);
    for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body);
}

TEST(WavFile, EncodedFileReadsBackWithinOneStep) {
    std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.123f};
    WavSound sound = parseWav(encodeWav(samples, 22050));
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.channels, 1);
    ASSERT_EQ(sound.samples.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(sound.samples[i], samples[i], 1.0f / 32767) << i;
}

TEST(WavFile, ReadsEveryIntegerAndFloatSampleWidth) {
    struct Case {
        const char* what;
        uint16_t tag, bits;
        Bytes data;
        float expected;
    };
    float f = -0.25f;
    Bytes floatBytes(4);
    // Copies the value in the machine's own byte order, which matches the file's on a
    // little-endian machine.
    std::memcpy(floatBytes.data(), &f, 4);
    double d = 0.75;
    Bytes doubleBytes(8);
    std::memcpy(doubleBytes.data(), &d, 8);
    // Each integer is scaled by half its range: (192 - 128) / 128 = 0.5 for 8 bits, and 0xC000 is
    // -16384 / 32768 = -0.5 for 16. The last byte holds the sign, so the 24-bit case fails if the
    // sign isn't extended.
    const Case cases[] = {
        {"8-bit, unsigned around 128", 1, 8, {192}, 0.5f},
        {"16-bit", 1, 16, {0x00, 0xC0}, -0.5f},
        {"24-bit negative", 1, 24, {0x00, 0x00, 0xC0}, -0.5f},
        {"32-bit integer", 1, 32, {0x00, 0x00, 0x00, 0x40}, 0.5f},
        {"32-bit float", 3, 32, floatBytes, -0.25f},
        {"64-bit float", 3, 64, doubleBytes, 0.75f},
    };
    for (const Case& c : cases) {
        WavSound sound = parseWav(riff({fmt(c.tag, 1, 8000, c.bits), chunk("data", c.data)}));
        ASSERT_EQ(sound.samples.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(sound.samples[0], c.expected) << c.what;
    }
}

TEST(WavFile, SkipsUnknownChunksAndTheirPadding) {
    Bytes odd = chunk("LIST", {1, 2, 3});
    // The chunk's size stays 3, so the parser has to round up by itself, or it would look for the
    // next id one byte early.
    odd.push_back(0);  // padding to an even length
    WavSound sound = parseWav(riff({fmt(1, 2, 8000, 16), odd, chunk("data", {0, 0x40, 0, 0xC0})}));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samples, (std::vector<float>{0.5f, -0.5f}));
}

TEST(WavFile, BrokenFilesNameTheByteAndTheProblem) {
    Bytes goodFmt = fmt(1, 1, 8000, 16);
    Bytes truncated = riff({goodFmt, chunk("data", {0, 0, 0, 0})});
    // The data chunk still claims 4 bytes, but 2 are left.
    truncated.resize(truncated.size() - 2);
    Bytes oddFrame = fmt(1, 2, 8000, 16);
    Bytes badAlign = goodFmt;
    // Skips the 8 bytes of chunk header and 12 of the body to reach the block size, turning 2 into
    // 3. In the file this is byte 12 + 8 + 12 = 32.
    badAlign[8 + 12] = 3;
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    };
    const Case cases[] = {
        {"too short", {'R', 'I', 'F', 'F'}, "at byte 0: the file is 4 bytes, too short for a WAV file"},
        {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
         "at byte 0: not a RIFF file (it begins with 'OggS')"},
        {"not WAVE", riff({}, "AVI "), "at byte 8: a RIFF file, but of kind 'AVI ', not 'WAVE'"},
        {"data first", riff({chunk("data", {0, 0}), goodFmt}),
         "at byte 12: the 'data' chunk comes before any 'fmt ' chunk"},
        {"short format", riff({chunk("fmt ", {1, 0, 1, 0})}),
         "at byte 12: the 'fmt ' chunk is 4 bytes, at least 16 are needed"},
        {"compressed", riff({fmt(2, 1, 8000, 4)}),
         "at byte 20: sample format 2 is not supported (integer PCM or float only)"},
        {"12-bit", riff({fmt(1, 1, 8000, 12)}), "at byte 34: 12-bit samples are not supported in this format"},
        {"block size", riff({badAlign}), "at byte 32: block size 3 does not fit 1 channels of 16 bits"},
        {"truncated", truncated, "at byte 36: the 'data' chunk claims 4 bytes, but only 2 follow"},
        {"half a frame", riff({oddFrame, chunk("data", {0, 0})}),
         "at byte 36: the 'data' chunk's 2 bytes are not whole frames of 4 bytes"},
        {"no data", riff({goodFmt}), "at byte 36: the file ends without a 'data' chunk"},
        // A slower rate or a longer sound only fills memory once resampled for the mixer.
        {"1 Hz", riff({fmt(1, 1, 1, 16)}), "at byte 24: the sample rate 1 Hz is outside 8000 to 192000"},
        {"4 GHz", riff({fmt(1, 1, 4000000000u, 16)}), "at byte 24: the sample rate 4000000000 Hz is outside 8000 to 192000"},
        {"too long", riff({fmt(1, 1, 8000, 8), chunk("data", Bytes(121 * 8000))}),
         "at byte 36: the sound lasts 121 s, beyond the budget of 120 s"},
    };
    for (const Case& c : cases) {
        try {
            parseWav(c.file);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const WavError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
}

}  // namespace
}  // namespace ta
