// A scratch folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Testing {

// Creates a uniquely named folder on construction and deletes it with its contents on destruction;
// the file helpers take names relative to it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironworks-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so the pattern must be writable.
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code code;
        // Without owner access remove_all could not empty the folder; the error code keeps the
        // destructor from throwing.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, code);
        std::filesystem::remove_all(path, code);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes with this statement, so a following Read sees the text.
        std::ofstream(File(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const { return ReadFile(File(name)); }
    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        // A missing file gives "", just as an empty one does; Exists tells them apart.
        text << file.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

private:
    std::string path;
};

}  // namespace Testing
