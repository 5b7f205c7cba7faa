// The shipped content: it loads and holds what the level needs; each kind of fault stops with its one line.
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>  // Required for: editing one field of a copied content file

#include "game/scenes/Content.h"
#include "game/scenes/GameContent.h"
#include "tests/support/TempFolder.h"

namespace {

using Scenes::GameContent;

TEST(ShippedContentTest, LoadsWithEverythingTheLevelNeeds) {
    const GameContent content = Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR);

    // The player starts here; every kind must be in reach of a first walk.
    const glm::vec2 spawn(18.0f, 16.0f);
    std::map<TypeResource, int> near;
    for (const Scenes::DepositData& deposit : content.level.deposits) {
        if (glm::distance(glm::vec2(deposit.position.x, deposit.position.z), spawn) <= 20.0f) {
            ++near[deposit.kind];
        }
    }
    EXPECT_GE(near[TypeResource::Iron], 3);
    EXPECT_GE(near[TypeResource::Stone], 2);
    EXPECT_GE(near[TypeResource::Gears], 2);

    const auto& deposits = content.level.deposits;
    const auto tutorial = std::find_if(deposits.begin(), deposits.end(), [&](const Scenes::DepositData& d) {
        return d.id == content.level.tutorialIronDeposit;
    });
    ASSERT_NE(tutorial, deposits.end());
    EXPECT_EQ(tutorial->kind, TypeResource::Iron);

    const auto& prices = content.tables.prices;
    const auto price = std::find_if(prices.begin(), prices.end(), [](const Data::Convert::BuildingPrice& p) {
        return p.TypeBuilding == TypeBuilding::FactoryIron && p.LevelBuilding == 1;
    });
    ASSERT_NE(price, prices.end());
    EXPECT_EQ(price->TypeNeedResource, TypeResource::Iron);
    EXPECT_EQ(price->CountNeedResource, 5);

    EXPECT_EQ(content.templates.maxResourceCount, 20);
    EXPECT_FLOAT_EQ(content.templates.timeMine, 2.5f);
}

// Ordered, so an edited file keeps the shipped order of its fields.
using Json = nlohmann::ordered_json;

void EditJson(const std::string& path, const std::function<void(Json&)>& edit) {
    Json document = Json::parse(std::ifstream(path));
    edit(document);
    std::ofstream(path, std::ios::trunc) << document.dump(2);
}

struct Fault {
    const char* name;
    std::function<void(const std::string& folder)> apply;
    const char* expected;
};

// One fault in one file of an otherwise shipped folder.
Fault Edit(const char* name, const std::string& file, std::function<void(Json&)> edit, const char* expected) {
    return {name, [file, edit](const std::string& folder) { EditJson(folder + "/" + file, edit); }, expected};
}

const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults = {
        {"missing file",
         [](const std::string& folder) { std::filesystem::remove(folder + "/tables/quests.json"); },
         "content/tables/quests.json: the file is missing"},
        {"bad JSON",
         [](const std::string& folder) { std::ofstream(folder + "/app.json") << "{ \"isMobile\": }"; },
         "content/app.json: bad JSON: parse error at line 1, column 15: syntax error while parsing value - "
         "unexpected '}'; expected '[', '{', or a literal"},
        Edit(
            "unknown resource kind", "level.json", [](Json& d) { d["deposits"][2]["kind"] = "Gold"; },
            "content/level.json: /deposits/2/kind: unknown resource kind 'Gold'"),
        Edit(
            "unknown building kind", "tables/prices.json",
            [](Json& d) { d[0]["TypeBuilding"] = "FactoryGold"; },
            "content/tables/prices.json: /0/TypeBuilding: unknown building kind 'FactoryGold'"),
        Edit(
            "unknown quest kind", "tables/quests.json", [](Json& d) { d[1]["TypeQuest"] = "SellQuest"; },
            "content/tables/quests.json: /1/TypeQuest: unknown quest kind 'SellQuest'"),
        Edit(
            "unknown controller", "scenes/game.json",
            [](Json& d) { d["controllers"][3] = "WeatherController"; },
            "content/scenes/game.json: /controllers/3: unknown controller 'WeatherController'"),
        Edit(
            "camera planes the wrong way round", "scenes/game.json",
            [](Json& d) { d["camera"]["far"] = 0.05; },
            "content/scenes/game.json: /camera/far: expected a far plane beyond the near one"),
        Edit(
            "a sun with no direction", "scenes/game.json",
            [](Json& d) {
                d["sun"]["direction"] = Json::array({0, 0, 0});
            },
            "content/scenes/game.json: /sun/direction: expected a direction, not a zero vector"),
        Edit(
            "a controller that another needs", "scenes/game.json", [](Json& d) { d["controllers"].erase(3); },
            "content/scenes/game.json: /controllers: FactoriesController needs ResourceController, which the "
            "list lacks"),
        Edit(
            "factories registry before the creator", "scenes/game.json",
            [](Json& d) { std::swap(d["controllers"][4], d["controllers"][5]); },
            "content/scenes/game.json: /controllers: CreatorController must come before FactoriesController"),
        Edit(
            "unknown layer", "templates.json", [](Json& d) { d["factory"]["layer"] = "Buildings"; },
            "content/templates.json: /factory/layer: unknown layer 'Buildings'"),
        Edit(
            "unknown layer in the collision table", "templates.json",
            [](Json& d) { d["layerCollisions"]["Player"][1] = "Water"; },
            "content/templates.json: /layerCollisions/Player/1: unknown layer 'Water'"),
        Edit(
            "unknown layer in a mask", "templates.json",
            [](Json& d) { d["factory"]["buildingMask"][0] = "Rock"; },
            "content/templates.json: /factory/buildingMask/0: unknown layer 'Rock'"),
        // The level puts its ground and converter box on these two by name.
        Edit(
            "missing ground layer", "templates.json", [](Json& d) { d["layers"].erase("Ground"); },
            "content/templates.json: /layers: the required field 'Ground' is missing"),
        Edit(
            "missing interact layer", "templates.json", [](Json& d) { d["layers"].erase("Interact"); },
            "content/templates.json: /layers: the required field 'Interact' is missing"),
        Edit(
            "duplicate deposit id", "level.json", [](Json& d) { d["deposits"][4]["id"] = 2; },
            "content/level.json: /deposits/4/id: duplicate id 2 (also at /deposits/1/id)"),
        Edit(
            "converter box sharing a deposit's id", "level.json",
            [](Json& d) { d["converterBox"]["id"] = 3; },
            "content/level.json: /converterBox/id: duplicate id 3 (also at /deposits/2/id)"),
        Edit(
            "missing required field", "level.json", [](Json& d) { d["deposits"][0].erase("count"); },
            "content/level.json: /deposits/0: the required field 'count' is missing"),
        Edit(
            "text for a whole number", "templates.json",
            [](Json& d) { d["factory"]["maxResourceCount"] = "20"; },
            "content/templates.json: /factory/maxResourceCount: expected a whole number"),
        Edit(
            "text for a number", "templates.json", [](Json& d) { d["factory"]["timeMine"] = "2.5"; },
            "content/templates.json: /factory/timeMine: expected a number"),
        Edit(
            "tutorial deposit of stone", "level.json", [](Json& d) { d["tutorialIronDeposit"] = 4; },
            "content/level.json: /tutorialIronDeposit: expected the id of an iron deposit"),
    };
    return faults;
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

std::string LoadError(const std::string& folder) {
    try {
        Scenes::LoadGameContent(folder);
    } catch (const Scenes::ContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(BadContentTest, EachFaultStopsTheReadWithItsLine) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        EXPECT_EQ(LoadError(CopyWith(fault)), fault.expected);
    }
}

TEST_F(BadContentTest, ProgramPrintsTheLineAndExitsWithOne) {
    const std::string data = temp.File("data");
    const std::string errors = temp.File("stderr.txt");
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        const std::string command = std::string("'") + IRONWORKS_EXE +
                                    "' --headless --frames 5 --content-dir '" + CopyWith(fault) +
                                    "' --data-dir '" + data + "' >/dev/null 2>'" + errors + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "the program did not exit by itself";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(temp.Read("stderr.txt"), "error: " + std::string(fault.expected) + "\n");
    }
}

}  // namespace
