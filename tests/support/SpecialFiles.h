// Things in a file's place that are not regular files: what a reader or writer must refuse without waiting
// on.
#pragma once

#include <fcntl.h>     // Required for: holding a FIFO's reading end open
#include <sys/stat.h>  // Required for: mkfifo

#include <filesystem>
#include <functional>
#include <string>

namespace Testing {

struct SpecialFile {
    const char* name;
    // Puts the special file at `path`; gives a descriptor to read from and close afterwards, or -1.
    std::function<int(const std::string& path)> make;
};

inline const SpecialFile specialFiles[] = {
    // Opening it to write would wait for a reader for ever.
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

}  // namespace Testing
