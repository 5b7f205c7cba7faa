// A scratch copy of the shipped content in which a fuzzer replaces one file with its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Fuzz {

class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironworks-fuzz-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        std::filesystem::copy(IRONWORKS_CONTENT_DIR, path, std::filesystem::copy_options::recursive);
    }
    ~ContentFolder() {
        std::error_code code;
        std::filesystem::remove_all(path, code);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::string& Path() const { return path; }

    void Write(const std::string& relativePath, const std::uint8_t* data, std::size_t size) const {
        std::ofstream(path + "/" + relativePath, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Puts the shipped file back, so the next input meets the other files as they are shipped.
    void Restore(const std::string& relativePath) const {
        std::filesystem::copy_file(std::string(IRONWORKS_CONTENT_DIR) + "/" + relativePath,
                                   path + "/" + relativePath,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string path;
};

}  // namespace Fuzz
