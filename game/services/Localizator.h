// The localization service: three text tables in Russian and English, looked up by id in the current
// language.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace Localization {

class Localizator final : public Core::Singleton<Localizator> {
public:
    // Text id → texts, index 0 Russian, index 1 English.
    using Table = std::unordered_map<std::string, std::array<std::string, 2>>;

    static constexpr std::string_view FILE_UI_TEXTS = "UI";
    static constexpr std::string_view FILE_TUTORIAL = "Tutorial";
    static constexpr std::string_view NAME_OJECTS = "NameObjects";

    // Russian when the device speaks Russian, English otherwise; then the resources are loaded.
    void Init();
    void Init(TypeLanguage value);
    void ChangeLanguage(TypeLanguage value);
    TypeLanguage GetLanguage() const { return language; }

    static std::string GetTextUI(const std::string& idText);
    static std::string GetTutorialText(const std::string& idText);
    static std::string GetNameObject(const std::string& idText);
    // The text of idText + "Description" among the object names.
    static std::string GetDescriptionObject(const std::string& idText);

    // "ru" (any case, any region) gives RU; every other language EN.
    static TypeLanguage LanguageOf(const std::string& systemLanguage);
    // Parses one resource's text into the table: one "id;Russian;English" entry per line.
    static void Parse(std::string_view fileName, const std::string& text, Table& table);

private:
    void LoadData();
    static void LoadData(std::string_view fileName, Table& table);
    static std::string GetText(const Table& table, const std::string& idText);

    static Table& UiTexts();
    static Table& TutorTexts();
    static Table& NameObjects();

    TypeLanguage language = TypeLanguage::RU;
    bool isLoad = false;
};

}  // namespace Localization
