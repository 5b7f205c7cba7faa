// Reading and appending files without waiting on them: whatever is not a regular file is refused, named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using Testing::SpecialFile;
using Testing::specialFiles;

// Exercises appending and reading on real paths in a temporary folder. Special files of each
// listed kind must be turned down with a message naming the path, while an ordinary path is
// created on demand and grows at its end.
TEST(FilesTest, WhatIsNotARegularFileIsNeitherReadNorAppendedTo) {
    for (const SpecialFile& special : specialFiles) {
        SCOPED_TRACE(special.name);
        Testing::TempFolder temp;
        const std::string path = temp.File("events.jsonl");
        // A descriptor of zero or more is an open end that this test has to read from and close; a
        // negative one means there is nothing to hold.
        const int held = special.make(path);

        EXPECT_EQ(Engine::Files::AppendToFile(path, "{}\n"), path + " is not a regular file");
        std::string error;
        EXPECT_FALSE(Engine::Files::ReadRegularFile(path, 1024, error));
        EXPECT_EQ(error, path + " is not a regular file");

        if (held >= 0) {
            char byte = 0;
            // A read result of 0 or -1 means that no byte came through, so the refused append left
            // nothing behind.
            EXPECT_LE(::read(held, &byte, 1), 0) << "something was written into the FIFO";
            ::close(held);
        }
    }
}

TEST(FilesTest, AppendingCreatesTheFileAndItsFolderThenAddsAtTheEnd) {
    Testing::TempFolder temp;
    // The data folder does not exist yet, so the first append has to make it.
    const std::string path = temp.File("data/events.jsonl");

    EXPECT_EQ(Engine::Files::AppendToFile(path, "first\n"), "");
    EXPECT_EQ(Engine::Files::AppendToFile(path, "second\n"), "");

    std::string error;
    EXPECT_EQ(Engine::Files::ReadRegularFile(path, 1024, error), "first\nsecond\n") << error;
}

}  // namespace
