// Each controller's declared needs are the controllers of the table that its own code looks up, no more and
// no fewer, so the list check refuses exactly the lists that would leave a lookup empty.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/scenes/ControllerTable.h"

namespace {

const std::filesystem::path gameFolder = std::filesystem::path(IRONWORKS_CONTENT_DIR).parent_path() / "game";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names of the table's controllers that the class's header and source look up.
std::set<std::string> LookedUp(const std::string& name, int& filesRead) {
    static const std::regex lookup(R"(GetController<(?:\w+::)*(\w+)>)");
    std::set<std::string> found;
    for (const auto& room : std::filesystem::directory_iterator(gameFolder)) {
        for (const char* extension : {".h", ".cpp"}) {
            const std::filesystem::path file = room.path() / (name + extension);
            if (!std::filesystem::exists(file)) {
                continue;
            }
            ++filesRead;
            const std::string text = ReadAll(file);
            for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
                const std::string other = (*it)[1];
                if (other != name && Scenes::FindControllerKind(other) != nullptr) {
                    found.insert(other);
                }
            }
        }
    }
    return found;
}

TEST(ControllerNeedsTest, EveryKindDeclaresWhatItsCodeLooksUp) {
    for (const Scenes::ControllerKind& kind : Scenes::ControllerKinds()) {
        int filesRead = 0;
        const std::set<std::string> fetched = LookedUp(kind.name, filesRead);
        EXPECT_GT(filesRead, 0) << "no source found for " << kind.name;
        EXPECT_EQ(std::set<std::string>(kind.needs.begin(), kind.needs.end()), fetched) << kind.name;
    }
}

}  // namespace
