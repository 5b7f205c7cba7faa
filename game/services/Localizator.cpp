/*
 * Parses semicolon-separated text resources into per-runtime tables and answers lookups by id in
 * the current language. Init picks the language and fills the tables once; the static getters then
 * all go through GetText, which picks the language's text and passes it to FillKeys. FillKeys
 * swaps action placeholders for key names from NameOf, and NameOf may itself call GetText for a
 * translated key name. Lookups made before Init find empty tables, so they log errors and return
 * an empty string.
 */
#include "game/services/Localizator.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/KeyboardLayout.h"
#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Platform.h"
#include "engine/core/Split.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/core/MainData.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SettingsManager.h"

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

// Whether every byte sequence is a well-formed UTF-8 character: no stray continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
    // Each pass consumes one character: the lead byte gives the length and the first bits, and
    // each continuation byte adds six more. For example, D0 9F gives 0x10, then 0x10 << 6 | 0x1F =
    // 0x41F.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        // The smallest code that needs this length; anything below it is an overlong form, such as
        // C0 80, which decodes to 0.
        char32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // A character cut off by the end of the text is rejected before its missing bytes are
        // read.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The format keeps every byte, so a designer is told why a text may look wrong on screen.
void ReportOddBytes(std::string_view fileName, const std::string& text) {
    std::vector<std::string> odd;
    // Parse does not strip the mark, so it becomes part of the first line's id and a lookup of the
    // plain id misses.
    if (text.starts_with("\xEF\xBB\xBF")) {
        odd.emplace_back("a byte-order mark");
    }
    // Lines are split at the line feed alone, so a carriage return before it stays at the end of
    // the line's last field.
    if (text.find('\r') != std::string::npos) {
        odd.emplace_back("carriage returns");
    }
    if (!IsUtf8(text)) {
        odd.emplace_back("invalid UTF-8");
    }
    if (odd.empty()) {
        return;
    }
    // Joins the findings as a phrase: two give "a and b", three give "a, b and c".
    std::string list = odd.front();
    for (std::size_t i = 1; i < odd.size(); ++i) {
        list += (i + 1 == odd.size() ? " and " : ", ") + odd[i];
    }
    Engine::Log::Info(Engine::Format("{0}{1} holds {2}, which its texts keep as they are",
                                     Core::MainData::PATH_LOCALIZATION_FILES, fileName, list));
}

}  // namespace

// The three accessors return references into the same per-runtime storage, so what LoadData fills
// is what the static getters read.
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
    language = LanguageOf(Engine::MachineFacts::Of(Engine::Runtime::Current()).systemLanguage);
    LoadData();
}

// A second Init still changes the language, but isLoad keeps it from parsing again.
void Localizator::Init(TypeLanguage value) {
    language = value;
    LoadData();
}

// Nothing is reloaded, since each table row holds both languages. The language is set before the
// event is raised, so texts looked up in response already come out in the new one.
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
    // Set even when a resource was missing, so its error is logged once and the load is not tried
    // again.
    isLoad = true;
}

// A missing resource leaves the table untouched; only Parse clears it.
void Localizator::LoadData(std::string_view fileName, Table& table) const {
    const auto text = texts.find(fileName);
    if (text == texts.end()) {
        Engine::Log::Error("Not have txt file " + std::string(fileName) + " in resources!");
        return;
    }
    ReportOddBytes(fileName, text->second);
    Parse(fileName, text->second, table);
}

void Localizator::Parse(std::string_view fileName, const std::string& text, Table& table) {
    // A later load of the same resource replaces the table rather than piling up duplicates.
    table.clear();
    const std::vector<std::string_view> lines = Engine::Split(text, '\n');
    for (std::size_t number = 0; number < lines.size(); ++number) {
        // Fields past the third are ignored, so a semicolon inside a text cuts it short:
        // "exit;A;B;C" keeps only A and B.
        const std::vector<std::string_view> fields = Engine::Split(lines[number], ';');
        if (fields.size() < 3) {
            // An empty last line (a final line feed) is harmless; anything else is a broken line.
            if (!(number + 1 == lines.size() && lines[number].empty())) {
                Engine::Log::Error(
                    Engine::Format("Line {0} of {1} has fewer than three fields", number + 1, fileName));
            }
            continue;
        }
        // emplace does not overwrite, so the first line with an id wins and a repeat is only
        // reported. The fields are copied into strings because they are views into the resource
        // text.
        const bool added =
            table.emplace(std::string(fields[0]), std::array{std::string(fields[1]), std::string(fields[2])})
                .second;
        if (!added) {
            Engine::Log::Error(
                Engine::Format("Line {0} of {1} repeats the id '{2}'", number + 1, fileName, fields[0]));
        }
    }
}

// A failed lookup does not throw. An unknown id logs two errors, one for the id and one for the
// empty result, and returns an empty string; a row whose text is empty logs just the second.
std::string Localizator::GetText(const Table& table, const std::string& idText) {
    // Without a live service the lookup has logged its error; fall back to the first language.
    const Localizator* service = Instance();
    const TypeLanguage current = service != nullptr ? service->language : TypeLanguage::RU;
    std::string result;
    if (auto found = table.find(idText); found != table.end()) {
        // The remainder keeps the index within the row's two texts whatever the language's number.
        result = found->second[static_cast<std::size_t>(current) % 2];
    } else {
        Engine::Log::Error(Engine::Format("Not have text in {0} with id '{1}' !", tableName, idText));
    }
    if (result.empty()) {
        Engine::Log::Error(Engine::Format("Text {0} with id '{1}', language {2} empty!", tableName, idText,
                                          static_cast<int>(current)));
    }
    return FillKeys(std::move(result));
}

// Scans left to right, editing the text in place. In "Press {use}" the braces stand at 6 and 10,
// so five characters are replaced; with the name "E" the text becomes "Press E" and the scan goes
// on from 7.
std::string Localizator::FillKeys(std::string text) {
    std::size_t from = 0;
    while ((from = text.find('{', from)) != std::string::npos) {
        const std::size_t end = text.find('}', from);
        // An opening brace that is never closed ends the scan and stays as written.
        if (end == std::string::npos) {
            break;
        }
        std::string_view inside(text.data() + from + 1, end - from - 1);
        const bool phrase = inside.ends_with(":phrase");
        if (phrase) {
            inside.remove_suffix(std::string_view(":phrase").size());
        }
        // Other braces (a format's "{0}") are not ours and stay.
        const std::optional<Core::Action> action = Core::ActionNamed(inside);
        if (!action) {
            from = end + 1;
            continue;
        }
        // The action must be resolved before the replace below, because inside is a view into the
        // text being changed.
        const std::string name = NameOf(Core::SettingsManager::Bound(*action), phrase);
        text.replace(from, end - from + 1, name);
        // Steps over the inserted name, so a key that prints "{" is not taken for the start of
        // another placeholder.
        from += name.size();
    }
    return text;
}

// Tries the printed character first, for keyboard controls only and whether or not a phrase is
// asked for, then the translated name, then the engine's own name.
std::string Localizator::NameOf(Engine::Control control, bool phrase) {
    if (!control.IsMouse()) {
        if (std::string printed =
                Engine::KeyboardLayout::Of(Engine::Runtime::Current()).Printed(control.code);
            !printed.empty()) {
            return printed;
        }
    }
    std::string spelled = Engine::ControlName(control);
    // Table ids hold no spaces: a control named "Left Shift" is looked up as "KeyNameLeftShift".
    std::erase(spelled, ' ');
    const Table& table = UiTexts();
    // A phrase falls back to the plain name when it has no row of its own; without phrase both
    // entries are the same.
    for (const char* kind : {phrase ? "KeyPhrase" : "KeyName", "KeyName"}) {
        // Checked first because GetText would log an error for an id that is merely absent.
        if (table.contains(kind + spelled)) {
            return GetText(table, kind + spelled);
        }
    }
    // Returned with its spaces, unlike the form used for the ids.
    return Engine::ControlName(control);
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

// The description is a separate row of the same table as the name, so an object without one logs
// its own lookup errors.
std::string Localizator::GetDescriptionObject(const std::string& idText) {
    return GetText(NameObjects(), idText + "Description");
}

}  // namespace Localization
