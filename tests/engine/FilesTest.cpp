// Reading and appending files without waiting on them: whatever is not a regular file is refused, named.
#include <gtest/gtest.h>

#include <fcntl.h>     // Required for: holding a FIFO's reading end open
#include <sys/stat.h>  // Required for: mkfifo
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/TempFolder.h"

namespace {

struct SpecialFile {
    const char* name;
    // Puts the special file at `path`; gives a descriptor to close afterwards, or -1.
    std::function<int(const std::string& path)> make;
};

const SpecialFile specialFiles[] = {
    {"FIFO with no reader",
     [](const std::string& path) {
         ::mkfifo(path.c_str(), 0644);
         return -1;
     }},
    // With its reading end open, opening to write would succeed at once: only the check of the kind refuses.
    {"FIFO with a reader",
     [](const std::string& path) {
         ::mkfifo(path.c_str(), 0644);
         return ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
     }},
    {"device",
     [](const std::string& path) {
         std::filesystem::create_symlink("/dev/null", path);
         return -1;
     }},
    {"folder",
     [](const std::string& path) {
         std::filesystem::create_directory(path);
         return -1;
     }},
};

TEST(FilesTest, WhatIsNotARegularFileIsNeitherReadNorAppendedTo) {
    for (const SpecialFile& special : specialFiles) {
        SCOPED_TRACE(special.name);
        Testing::TempFolder temp;
        const std::string path = temp.File("events.jsonl");
        const int held = special.make(path);

        EXPECT_EQ(Engine::Files::AppendToFile(path, "{}\n"), path + " is not a regular file");
        std::string error;
        EXPECT_FALSE(Engine::Files::ReadRegularFile(path, 1024, error));
        EXPECT_EQ(error, path + " is not a regular file");

        if (held >= 0) {
            char byte = 0;
            EXPECT_LE(::read(held, &byte, 1), 0) << "something was written into the FIFO";
            ::close(held);
        }
    }
}

TEST(FilesTest, AppendingCreatesTheFileAndItsFolderThenAddsAtTheEnd) {
    Testing::TempFolder temp;
    const std::string path = temp.File("data/events.jsonl");

    EXPECT_EQ(Engine::Files::AppendToFile(path, "first\n"), "");
    EXPECT_EQ(Engine::Files::AppendToFile(path, "second\n"), "");

    std::string error;
    EXPECT_EQ(Engine::Files::ReadRegularFile(path, 1024, error), "first\nsecond\n") << error;
}

}  // namespace
