// Broken copies of the shipped content folder: one fault in one file, and the line the load stops with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>  // Required for: editing one field of a copied content file

#include "game/scenes/Content.h"
#include "game/scenes/GameContent.h"
#include "tests/support/TempFolder.h"

namespace ContentFaults {

// Ordered, so an edited file keeps the shipped order of its fields.
using Json = nlohmann::ordered_json;

inline void EditJson(const std::string& path, const std::function<void(Json&)>& edit) {
    Json document = Json::parse(std::ifstream(path));
    edit(document);
    std::ofstream(path, std::ios::trunc) << document.dump(2);
}

struct Fault {
    const char* name;
    std::function<void(const std::string& folder)> apply;
    std::string expected;  // after the content folder as it was given and a slash
};

// One fault in one file of an otherwise shipped folder.
inline Fault Edit(const char* name, const std::string& file, std::function<void(Json&)> edit,
                  std::string expected) {
    return {name, [file, edit](const std::string& folder) { EditJson(folder + "/" + file, edit); }, expected};
}

// A scratch copy of the shipped content folder, with room beside it for a data folder.
class BadContentTest : public ::testing::Test {
protected:
    std::string CopyWith(const Fault& fault) {
        std::filesystem::remove_all(content);
        std::filesystem::copy(IRONWORKS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        fault.apply(content);
        return content;
    }

    Testing::TempFolder temp;
    const std::string content = temp.File("content");
};

inline std::string LoadError(const std::string& folder) {
    try {
        Scenes::LoadGameContent(folder);
    } catch (const Scenes::ContentError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace ContentFaults
