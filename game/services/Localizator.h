// The localization service: three text tables in Russian and English, looked up by id in the current
// language. A text may name a key by its action, "{use}" (as on a key cap) or "{use:phrase}" (as a
// sentence says it): the control bound to the action now, on the player's keyboard.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Control.h"
#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace Localization {

class Localizator final : public Core::Singleton<Localizator> {
public:
    // Text id → texts, index 0 Russian, index 1 English.
    using Table = std::unordered_map<std::string, std::array<std::string, 2>>;
    // Resource name ("UI") → its whole text, as read from content; a resource that is not there is left out.
    using Texts = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view FILE_UI_TEXTS = "UI";
    static constexpr std::string_view FILE_TUTORIAL = "Tutorial";
    static constexpr std::string_view NAME_OJECTS = "NameObjects";

    // `texts` are the resources' texts as read from content; the first Init parses them.
    explicit Localizator(Texts texts) : texts(std::move(texts)) {}

    // Russian when the device speaks Russian, English otherwise; then the texts are parsed into the tables.
    void Init();
    void Init(TypeLanguage value);
    void ChangeLanguage(TypeLanguage value);
    TypeLanguage GetLanguage() const { return language; }

    static std::string GetTextUI(const std::string& idText);
    static std::string GetTutorialText(const std::string& idText);
    static std::string GetNameObject(const std::string& idText);
    // The text of idText + "Description" among the object names.
    static std::string GetDescriptionObject(const std::string& idText);

    // A key by what the keyboard prints on it, else by its name in the current language ("Space", "LMB");
    // as a sentence says it ("the left mouse button") where that differs.
    static std::string NameOf(Engine::Control control, bool phrase = false);

    // "ru" (any case, any region) gives RU; every other language EN.
    static TypeLanguage LanguageOf(const std::string& systemLanguage);
    // Parses one resource's text into the table: one "id;Russian;English" entry per line.
    static void Parse(std::string_view fileName, const std::string& text, Table& table);

private:
    void LoadData();
    void LoadData(std::string_view fileName, Table& table) const;
    static std::string GetText(const Table& table, const std::string& idText);
    // The text with each placeholder that names an action replaced by its key.
    static std::string FillKeys(std::string text);

    static Table& UiTexts();
    static Table& TutorTexts();
    static Table& NameObjects();

    Texts texts;
    TypeLanguage language = TypeLanguage::RU;
    bool isLoad = false;
};

}  // namespace Localization
