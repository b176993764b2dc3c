/*
 * Builds WAV files byte by byte in memory and checks what DecodeWav makes of them. Decode turns
 * such a string into the byte view the reader takes, and the tests compare the decoded
 * AudioSamples or the error text. No file is opened, so a failure here comes from parsing or
 * conversion and not from disk access.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioTestSupport.h"
#include "engine/audio/WavReader.h"

using namespace engine;

namespace audiotest {
namespace {

bool Decode(const std::string& bytes, AudioSamples& out, std::string& error) {
    return DecodeWav({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, out, error);
}

TEST(WavReader, SixteenBitStereoKeepsItsSamplesInterleaved) {
    const std::string wav = Riff({Fmt(1, 2, 8000, 16), Chunk("data", Samples16({100, -100, 32767, -32768, 0, 7}))});
    AudioSamples s;
    std::string error;
    ASSERT_TRUE(Decode(wav, s, error)) << error;
    EXPECT_EQ(s.sampleRate, 8000);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.samples, (std::vector<int16_t>{100, -100, 32767, -32768, 0, 7}));
    EXPECT_EQ(s.Frames(), 3u);
    EXPECT_FLOAT_EQ(s.Seconds(), 3.0f / 8000.0f);
}

TEST(WavReader, OtherEncodingsBecomeSixteenBitSamples) {
    std::string float32;
    // 2.0 lies outside the range of -1 to 1 and is clamped to 32767. The scale is 32767 on both
    // sides, so -1.0 gives -32767 and not -32768, and 0.5 gives 16383.5, which rounds to 16384.
    for (float f : {1.0f, -1.0f, 0.5f, 2.0f}) {
        uint32_t raw;
        std::memcpy(&raw, &f, sizeof raw);
        Put32(float32, raw);
    }
    std::string extensible;  // the format tag lives in the sub-format GUID
    Put16(extensible, 0xFFFE);
    Put16(extensible, 1);
    Put32(extensible, 22050);
    Put32(extensible, 22050 * 2);
    Put16(extensible, 2);
    Put16(extensible, 16);
    Put16(extensible, 22);                  // extension size
    Put16(extensible, 16);                  // valid bits
    Put32(extensible, 0x4);                 // channel mask
    Put16(extensible, 1);                   // sub-format: PCM ...
    // The filler is not the standard GUID tail, so this case passes only while the reader goes by
    // the first two bytes.
    extensible += std::string(14, '\x11');  // ... and the rest of the GUID
    struct Case {
        const char* what;
        std::string wav;
        std::vector<int16_t> expected;
    };
    // Wider samples keep their upper 16 bits: the little-endian bytes 00 34 12 are 0x123400 and
    // give 0x1234. Eight-bit samples are centred on 128, so 255 becomes (255 - 128) * 256 = 32512.
    // The strings with zero bytes pass their length, since a bare literal would end at the first
    // zero.
    const Case cases[] = {
        {"8-bit unsigned",
         Riff({Fmt(1, 1, 8000, 8), Chunk("data", std::string("\x00\x80\xff", 3))}),
         {-32768, 0, 32512}},
        {"24-bit",
         Riff({Fmt(1, 1, 8000, 24), Chunk("data", std::string("\x00\x34\x12\xff\xff\xff", 6))}),
         {0x1234, -1}},
        {"32-bit",
         Riff({Fmt(1, 1, 8000, 32), Chunk("data", std::string("\x00\x00\x34\x12\x00\x00\x00\x80", 8))}),
         {0x1234, -32768}},
        {"float", Riff({Fmt(3, 1, 8000, 32), Chunk("data", float32)}), {32767, -32767, 16384, 32767}},
        {"extensible", Riff({Chunk("fmt ", extensible), Chunk("data", Samples16({-5, 5}))}), {-5, 5}},
    };
    for (const Case& c : cases) {
        AudioSamples s;
        std::string error;
        ASSERT_TRUE(Decode(c.wav, s, error)) << c.what << ": " << error;
        EXPECT_EQ(s.samples, c.expected) << c.what;
    }
}

// LIST holds 3 bytes and so takes a pad byte; a reader that missed it would look for the next
// chunk header one byte too early.
TEST(WavReader, ChunksItDoesNotKnowAreSkippedPaddingIncluded) {
    // An odd-sized chunk is followed by a pad byte that is not counted in its size.
    const std::string wav =
        Riff({Chunk("LIST", "abc"), Fmt(1, 1, 8000, 16), Chunk("fact", "1234"), Chunk("data", Samples16({1, 2}))});
    AudioSamples s;
    std::string error;
    ASSERT_TRUE(Decode(wav, s, error)) << error;
    EXPECT_EQ(s.samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavReader, ABrokenFileSaysWhatIsWrongAndLeavesTheOutputAlone) {
    const std::string data = Chunk("data", Samples16({1, 2}));
    // The RIFF header takes 12 bytes and the fmt chunk 8 + 16, which puts the data chunk at byte
    // 36. Cutting one byte leaves 3 of the 4 it claims.
    std::string truncated = Riff({Fmt(1, 1, 8000, 16), data});
    truncated.resize(truncated.size() - 1);
    struct Case {
        std::string wav;
        std::string error;
    };
    // The RIFF literal is split before AVI because A is a hex digit and would be read as part of
    // the escape before it. The fifth argument of Fmt sets the block size, here 4 where one 16-bit
    // channel needs 2.
    const Case cases[] = {
        {"", "not a WAV file: it does not start with a RIFF/WAVE header"},
        {std::string("RIFF\x04\x00\x00\x00"
                     "AVI ",
                     12),
         "not a WAV file: it does not start with a RIFF/WAVE header"},
        {Riff({data}), "the \"data\" chunk comes before any \"fmt \" chunk"},
        {Riff({Fmt(1, 1, 8000, 16)}), "no \"data\" chunk"},
        {Riff({Chunk("LIST", "x")}), "no \"fmt \" chunk"},
        {truncated, "the \"data\" chunk at byte 36 claims 4 bytes but the file ends after 3"},
        {Riff({Fmt(1, 1, 8000, 16)}) + "dat", "the file ends inside a chunk header at byte 36"},
        {Riff({Chunk("fmt ", "short"), data}), "the \"fmt \" chunk is 5 bytes long, expected at least 16"},
        {Riff({Fmt(2, 1, 8000, 4), data}), "unsupported encoding (format tag 2); expected PCM (1) or float (3)"},
        {Riff({Fmt(1, 1, 8000, 12), data}), "unsupported sample size of 12 bits; expected 8, 16, 24 or 32"},
        {Riff({Fmt(3, 1, 8000, 64), data}), "unsupported sample size of 64 bits; expected 32 for float"},
        {Riff({Fmt(1, 6, 8000, 16), data}), "unsupported channel count 6; expected 1 (mono) or 2 (stereo)"},
        {Riff({Fmt(1, 1, 0, 16), data}), "the sample rate is 0"},
        {Riff({Fmt(1, 1, 8000, 16, 4), data}), "the block size is 4 bytes; 1 channel of 16 bits needs 2"},
        {Riff({Fmt(1, 2, 8000, 16), Chunk("data", "123456")}),
         "the \"data\" chunk holds 6 bytes, not a whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        AudioSamples s;
        // A rate that none of the cases contains, so a reader that stored the rate before failing
        // is caught.
        s.sampleRate = 99;
        std::string error;
        EXPECT_FALSE(Decode(c.wav, s, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(s.sampleRate, 99);
    }
}

}  // namespace
}  // namespace audiotest
