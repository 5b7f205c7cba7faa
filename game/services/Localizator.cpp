#include "game/services/Localizator.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Platform.h"
#include "engine/core/Split.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/MainData.h"

namespace Localization {
namespace {

// The lookup errors name the kind of table the same way for all three.
constexpr std::string_view tableName = "localization table";

// The three tables of a run; the lookups are static, so they live in the runtime.
struct Tables {
    Localization::Localizator::Table uiTexts;
    Localization::Localizator::Table tutorTexts;
    Localization::Localizator::Table nameObjects;
};

}  // namespace

Localizator::Table& Localizator::UiTexts() {
    return Engine::PerRuntime<Localizator, Tables>(Engine::Runtime::Current()).uiTexts;
}

Localizator::Table& Localizator::TutorTexts() {
    return Engine::PerRuntime<Localizator, Tables>(Engine::Runtime::Current()).tutorTexts;
}

Localizator::Table& Localizator::NameObjects() {
    return Engine::PerRuntime<Localizator, Tables>(Engine::Runtime::Current()).nameObjects;
}

TypeLanguage Localizator::LanguageOf(const std::string& systemLanguage) {
    return systemLanguage == "ru" ? TypeLanguage::RU : TypeLanguage::EN;
}

void Localizator::Init() {
    language = LanguageOf(Engine::Platform::SystemLanguage());
    LoadData();
}

void Localizator::Init(TypeLanguage value) {
    language = value;
    LoadData();
}

void Localizator::ChangeLanguage(TypeLanguage value) {
    language = value;
    Core::LoadSaveManager::SetLanguage(value);
    if (auto* events = Core::BoxControllers::GetController<Core::EventsController>()) {
        events->ChangeLocalization();
    }
}

void Localizator::LoadData() {
    if (isLoad) {
        return;
    }
    LoadData(FILE_UI_TEXTS, UiTexts());
    LoadData(FILE_TUTORIAL, TutorTexts());
    LoadData(NAME_OJECTS, NameObjects());
    isLoad = true;
}

void Localizator::LoadData(std::string_view fileName, Table& table) {
    const std::optional<std::string> text =
        Engine::Platform::Of(Engine::Runtime::Current())
            .LoadTextResource(std::string(Core::MainData::PATH_LOCALIZATION_FILES) + std::string(fileName));
    if (!text) {
        Engine::Log::Error("Not have txt file " + std::string(fileName) + " in resources!");
        return;
    }
    Parse(fileName, *text, table);
}

void Localizator::Parse(std::string_view fileName, const std::string& text, Table& table) {
    // A later load of the same resource replaces the table rather than piling up duplicates.
    table.clear();
    const std::vector<std::string_view> lines = Engine::Split(text, '\n');
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const std::vector<std::string_view> fields = Engine::Split(lines[number], ';');
        if (fields.size() < 3) {
            // An empty last line (a final line feed) is harmless; anything else is a broken line.
            if (!(number + 1 == lines.size() && lines[number].empty())) {
                Engine::Log::Error(
                    Engine::Format("Line {0} of {1} has fewer than three fields", number + 1, fileName));
            }
            continue;
        }
        const bool added =
            table.emplace(std::string(fields[0]), std::array{std::string(fields[1]), std::string(fields[2])})
                .second;
        if (!added) {
            Engine::Log::Error(
                Engine::Format("Line {0} of {1} repeats the id '{2}'", number + 1, fileName, fields[0]));
        }
    }
}

std::string Localizator::GetText(const Table& table, const std::string& idText) {
    // Without a live service the lookup has logged its error; fall back to the first language.
    const Localizator* service = Instance();
    const TypeLanguage current = service != nullptr ? service->language : TypeLanguage::RU;
    std::string result;
    if (auto found = table.find(idText); found != table.end()) {
        result = found->second[static_cast<std::size_t>(current) % 2];
    } else {
        Engine::Log::Error(Engine::Format("Not have text in {0} with id '{1}' !", tableName, idText));
    }
    if (result.empty()) {
        Engine::Log::Error(Engine::Format("Text {0} with id '{1}', language {2} empty!", tableName, idText,
                                          static_cast<int>(current)));
    }
    return result;
}

std::string Localizator::GetTextUI(const std::string& idText) {
    return GetText(UiTexts(), idText);
}

std::string Localizator::GetTutorialText(const std::string& idText) {
    return GetText(TutorTexts(), idText);
}

std::string Localizator::GetNameObject(const std::string& idText) {
    return GetText(NameObjects(), idText);
}

std::string Localizator::GetDescriptionObject(const std::string& idText) {
    return GetText(NameObjects(), idText + "Description");
}

}  // namespace Localization
