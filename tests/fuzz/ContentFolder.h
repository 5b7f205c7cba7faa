// A scratch copy of the shipped content in which a fuzzer replaces one file with its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace Fuzz {

class ContentFolder {
public:
    ContentFolder() {
        std::filesystem::copy(IRONWORKS_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    }

    const std::string& Path() const { return folder.Path(); }

    void Write(const std::string& relativePath, const std::uint8_t* data, std::size_t size) const {
        std::ofstream(folder.File(relativePath), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Puts the shipped file back, so the next input meets the other files as they are shipped.
    void Restore(const std::string& relativePath) const {
        std::filesystem::copy_file(std::string(IRONWORKS_CONTENT_DIR) + "/" + relativePath,
                                   folder.File(relativePath),
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    Testing::TempFolder folder;
};

}  // namespace Fuzz
