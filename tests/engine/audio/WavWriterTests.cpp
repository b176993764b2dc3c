/*
 * Writes WAV files into the temporary directory and checks both the bytes on disk and what
 * ReadWavFile gets back. A WavFileWriter goes through Open, Append and Finish in that order; until
 * Finish succeeds the data sits beside the target in a .part file. Error text comes from Open or
 * Finish, while Append returns just success or failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/audio/WavWriter.h"

using namespace engine;

namespace {

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "rankfire-" + name; }

// A missing file yields an empty string, because the iterator of an unopened stream equals the end
// iterator at once.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavWriter, WhatItWritesReadsBackAsItWas) {
    for (const int channels : {1, 2}) {
        AudioSamples written;
        written.sampleRate = 22050;
        written.channels = channels;
        written.samples = {0, 1, -1, 32767, -32768, 12345, -4321, 7};
        const std::string path = TempPath("written.wav");
        std::string error;
        ASSERT_TRUE(WriteWavFile(path, written, error)) << error;
        AudioSamples read;
        ASSERT_TRUE(ReadWavFile(path, read, error)) << error;
        EXPECT_EQ(read.sampleRate, 22050);
        EXPECT_EQ(read.channels, channels);
        EXPECT_EQ(read.samples, written.samples);
        // 44 is 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header; the 8 samples
        // add 16, giving 60.
        EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * written.samples.size());
        std::filesystem::remove(path);
    }
}

TEST(WavWriter, TheFileTakesItsNameOnlyWhenFinishedAndAnAbandonedOneLeavesNothing) {
    const std::string path = TempPath("growing.wav");
    { std::ofstream(path) << "the old take"; }
    const std::vector<int16_t> samples(1000, 5);
    {
        WavFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, 44100, 2, error)) << error;
        ASSERT_TRUE(writer.Append(samples));
        EXPECT_EQ(Contents(path), "the old take");
        ASSERT_TRUE(writer.Finish(error)) << error;
        EXPECT_EQ(std::filesystem::file_size(path), 44 + 2000u);
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    }
    {
        // Going out of scope without Finish must delete the .part file and leave the finished file
        // of the block above, 2044 bytes, in place.
        WavFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, 44100, 2, error)) << error;
        ASSERT_TRUE(writer.Append(samples));
    }  // dropped unfinished
    EXPECT_EQ(std::filesystem::file_size(path), 44 + 2000u);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove(path);
}

TEST(WavWriter, AFileThatCannotBeWrittenSaysWhy) {
    struct Case {
        std::string path;
        int rate, channels;
        std::string error;
    };
    // The first message names the .part file since that is what Open creates. Its ending is the
    // system's own error text.
    const Case cases[] = {
        {"/nonexistent/x.wav", 44100, 1, "cannot create the file /nonexistent/x.wav.part: No such file or directory"},
        {TempPath("x.wav"), 44100, 3,
         TempPath("x.wav") + ": cannot write 3 channels at 44100 Hz; expected 1 or 2 channels at a rate above 0"},
        {TempPath("x.wav"), 0, 1,
         TempPath("x.wav") + ": cannot write 1 channels at 0 Hz; expected 1 or 2 channels at a rate above 0"},
    };
    for (const Case& c : cases) {
        WavFileWriter writer;
        std::string error;
        EXPECT_FALSE(writer.Open(c.path, c.rate, c.channels, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_FALSE(writer.Append(std::vector<int16_t>{1}));
    }
}

TEST(WavWriter, AnIncompleteFrameFailsTheFileInsteadOfBreakingIt) {
    const std::string path = TempPath("odd.wav");
    // A file left by an earlier run would make the check that nothing exists at this path fail.
    std::filesystem::remove(path);
    WavFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, 44100, 2, error)) << error;
    EXPECT_TRUE(writer.Append(std::vector<int16_t>{1, 2}));
    EXPECT_FALSE(writer.Append(std::vector<int16_t>{1, 2, 3}));
    EXPECT_FALSE(writer.Append(std::vector<int16_t>{1, 2}));  // nothing more after a failure
    // Append has no error parameter, so its failure is kept and Finish reports it. The writer is
    // still in scope below, so the clean-up does not wait for its destructor.
    EXPECT_FALSE(writer.Finish(error));
    EXPECT_EQ(error, "3 samples are not whole frames of 2 channels");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

}  // namespace
