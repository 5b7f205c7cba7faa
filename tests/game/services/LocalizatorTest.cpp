// The localization service: the device language, the resource format, the four lookups and their errors.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/Localizator.h"
#include "tests/support/LocaleVariables.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

using Localization::Localizator;
using testing::ElementsAre;
using Testing::LocaleVariables;

// The texts a service is given stand in for the content files; the files' reading is the scenes' to test.
class LocalizatorTest : public Testing::RuntimeTest {
protected:
    // A second call with the same name replaces the earlier text, so a test calls SetResources()
    // first and then swaps the one resource it is about.
    void SetText(const std::string& name, const std::string& text) { texts[name] = text; }
    // A clean set that loads without a log line. "Iron" stands in both UI (with a colon) and
    // NameObjects (without), so a lookup that reads the wrong table returns a visibly different
    // text. "Empty" has no Russian text but an English one, which lets one id both fail and
    // succeed depending on the language.
    void SetResources() {
        SetText("UI", "Level;Уровень;Level\nIron;Железо:;Iron:\nEmpty;;Only English");
        SetText("Tutorial", "MoveCursor;Двигайте курсор;Move the cursor");
        SetText("NameObjects",
                "Iron;Железо;Iron\nConverterBox;Конвертер;Converter\n"
                "ConverterBoxDescription;Перерабатывает руду;Converts ore");
    }

    // A fresh service, given the texts as they are now, has not loaded yet; the one before it goes, so the
    // new one is the live instance.
    Localizator& StartService() {
        // The first call in a test finds no earlier object and skips this.
        if (serviceObject) {
            runtime.Destroy(*serviceObject);
        }
        Engine::GameObject& object = runtime.CreateObject("Localizator");
        // Kept so that the next call can destroy this object before it creates another.
        serviceObject = Engine::Ref<Engine::GameObject>(object);
        return object.AddComponent<Localizator>(texts);
    }

    // The log as plain strings in order, one per record. Only the error level is told apart: a
    // record of any other level reads as "info: ".
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            lines.push_back((line.level == Engine::LogLevel::Error ? "error: " : "info: ") + line.text);
        }
        return lines;
    }

    // Keyed by the bare resource name, such as "UI", without folder or extension. A name with no
    // entry is a missing resource.
    Localizator::Texts texts;
    Engine::Ref<Engine::GameObject> serviceObject;
};

TEST_F(LocalizatorTest, DeviceLanguageRussianGivesRuAndEveryOtherEn) {
    struct Case {
        // In these three fields nullptr stands for an unset variable, which differs from the empty
        // string.
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        TypeLanguage expected;
    };
    // The order of precedence is LC_ALL, LC_MESSAGES, LANG. In the last row LC_ALL is empty and
    // LC_MESSAGES unset, so LANG decides and gives RU. The "RU_ru" row shows that letter case does
    // not matter.
    const Case cases[] = {
        {"ru_RU.UTF-8", nullptr, nullptr, TypeLanguage::RU},
        {nullptr, "ru_RU.UTF-8", nullptr, TypeLanguage::RU},
        {nullptr, nullptr, "ru_RU.UTF-8", TypeLanguage::RU},
        {nullptr, nullptr, "RU_ru", TypeLanguage::RU},
        {nullptr, nullptr, "en_US.UTF-8", TypeLanguage::EN},
        {nullptr, nullptr, "uk_UA.UTF-8", TypeLanguage::EN},
        {nullptr, nullptr, "de_DE", TypeLanguage::EN},
        {nullptr, nullptr, "C", TypeLanguage::EN},
        {nullptr, nullptr, nullptr, TypeLanguage::EN},
        // The first variable that is set decides; an empty one counts as unset.
        {"en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", TypeLanguage::EN},
        {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", TypeLanguage::EN},
        {"", nullptr, "ru_RU.UTF-8", TypeLanguage::RU},
    };
    SetResources();
    Localizator& service = StartService();
    LocaleVariables variables;
    for (const Case& c : cases) {
        variables.Set(c.lcAll, c.lcMessages, c.lang);
        // The runtime asks the machine once; each case is a machine of its own.
        Engine::MachineFacts::Of(runtime).systemLanguage = Engine::Platform::SystemLanguage();
        // Start from the other language, so each case shows Init() choosing.
        service.Init(c.expected == TypeLanguage::RU ? TypeLanguage::EN : TypeLanguage::RU);
        // Without an argument Init() takes the language from the runtime's systemLanguage, set
        // just above, and not from the argument of the earlier call.
        service.Init();
        EXPECT_EQ(service.GetLanguage(), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

// A replay tells the runtime the recorded machine's language; the machine it runs on has no say.
TEST_F(LocalizatorTest, TheLanguageTheRuntimeWasToldWinsOverTheMachines) {
    SetResources();
    Localizator& service = StartService();
    LocaleVariables variables;
    // The environment says English, so RU in the result can only come from the value set on the
    // next line.
    variables.Set(nullptr, nullptr, "en_US.UTF-8");
    // The bare code, without region or encoding, is enough to select Russian.
    Engine::MachineFacts::Of(runtime).systemLanguage = "ru";
    service.Init();
    EXPECT_EQ(service.GetLanguage(), TypeLanguage::RU);
}

TEST_F(LocalizatorTest, EachLookupReadsItsOwnTableInTheCurrentLanguage) {
    struct Case {
        // A plain function pointer can hold the lookups because they are static: callers need no
        // service object, only that one has been initialized before.
        std::string (*lookup)(const std::string&);
        const char* lookupName;
        const char* id;
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {&Localizator::GetTextUI, "GetTextUI", "Level", "Уровень", "Level"},
        {&Localizator::GetTextUI, "GetTextUI", "Iron", "Железо:", "Iron:"},
        {&Localizator::GetTutorialText, "GetTutorialText", "MoveCursor", "Двигайте курсор",
         "Move the cursor"},
        {&Localizator::GetNameObject, "GetNameObject", "Iron", "Железо", "Iron"},
        {&Localizator::GetNameObject, "GetNameObject", "ConverterBox", "Конвертер", "Converter"},
        {&Localizator::GetDescriptionObject, "GetDescriptionObject", "ConverterBox", "Перерабатывает руду",
         "Converts ore"},
    };
    SetResources();
    Localizator& service = StartService();
    for (TypeLanguage language : {TypeLanguage::RU, TypeLanguage::EN}) {
        // The first pass loads the tables; the second only switches the language, and the same ids
        // must then give the other column.
        service.Init(language);
        for (const Case& c : cases) {
            EXPECT_EQ(c.lookup(c.id), language == TypeLanguage::RU ? c.russian : c.english)
                << c.lookupName << "(\"" << c.id << "\") in " << NameOf(language);
        }
    }
    // Loading and successful lookups log nothing. The empty Russian text of "Empty" goes
    // unreported too, since nothing has asked for it here.
    EXPECT_THAT(Lines(), ElementsAre());
}

TEST_F(LocalizatorTest, ParseSplitsAtLineFeedsAndSemicolonsAndKeepsEverythingElse) {
    struct Case {
        const char* what;
        std::string text;
        // Maps an id to its pair of texts, Russian first and English second, as in the line
        // format.
        Localizator::Table expected;
    };
    // In the first case splitting at the line feed leaves "A;а;a\r", whose third field is "a\r";
    // the last line has no line ending, so "c" stays bare.
    const Case cases[] = {
        {"carriage return + line feed: the carriage return stays on the English text",
         "A;а;a\r\nB;б;b\r\nC;в;c",
         {{"A", {"а", "a\r"}}, {"B", {"б", "b\r"}}, {"C", {"в", "c"}}}},
        {"a fourth field is ignored", "A;а;a;fourth", {{"A", {"а", "a"}}}},
        {"nothing is trimmed and ids keep their case", " a;а ; A", {{" a", {"а ", " A"}}}},
    };
    for (const Case& c : cases) {
        // Parse() fills the table it is handed, so a new one for each case keeps the entries of
        // the previous case out of the comparison.
        Localizator::Table table;
        Localizator::Parse("UI", c.text, table);
        EXPECT_EQ(table, c.expected) << c.what;
    }
    EXPECT_THAT(Lines(), ElementsAre());
}

TEST_F(LocalizatorTest, ParseSkipsAShortLineWithAnErrorAndAFinalLineFeedSilently) {
    Localizator::Table table;
    Localizator::Parse("Tutorial", "A;а;a\nbroken\nB;б;b\n", table);
    EXPECT_EQ(table, (Localizator::Table{{"A", {"а", "a"}}, {"B", {"б", "b"}}}));
    EXPECT_THAT(Lines(), ElementsAre("error: Line 2 of Tutorial has fewer than three fields"));
}

// The carriage return sits at the end of a line, behind the second semicolon, so it belongs to the
// third field, the English text.
TEST_F(LocalizatorTest, CarriageReturnsInAResourceReachTheEnglishTextOnly) {
    SetResources();
    SetText("UI", "Level;Уровень;Level\r\nMine;Добыть;Mine");
    Localizator& service = StartService();
    service.Init(TypeLanguage::EN);
    EXPECT_EQ(Localizator::GetTextUI("Level"), "Level\r");
    EXPECT_EQ(Localizator::GetTextUI("Mine"), "Mine") << "the id of the next line has no carriage return";
    service.Init(TypeLanguage::RU);
    EXPECT_EQ(Localizator::GetTextUI("Level"), "Уровень");
}

// The texts keep every byte; the loader says once per resource what a designer would not see in an editor.
TEST_F(LocalizatorTest, ResourceWithOddBytesIsNamedInOneInformationLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* odd;  // empty: nothing is said
    };
    // The bad sequences fail in different ways: \xD0 opens a two-byte character but a semicolon
    // follows it, \x80 continues a character that was never opened, and \xF4\x90\x80\x80 would be
    // U+110000, one past the last code point. "Lev\x80" and "el" are separate literals because a
    // hex escape would otherwise swallow the "e" as another digit.
    const Case cases[] = {
        {"clean", "Level;Уровень;Level\nMine;Добыть;Mine", ""},
        {"byte-order mark", "\xEF\xBB\xBFLevel;Уровень;Level", "a byte-order mark"},
        {"carriage returns", "Level;Уровень;Level\r\nMine;Добыть;Mine", "carriage returns"},
        {"cut character", "Level;Ур\xD0;Level", "invalid UTF-8"},
        {"stray continuation byte",
         "Level;Уровень;Lev\x80"
         "el",
         "invalid UTF-8"},
        {"overlong slash", "Level;Уровень;\xC0\xAF", "invalid UTF-8"},
        {"surrogate", "Level;Уровень;\xED\xA0\x80", "invalid UTF-8"},
        {"beyond U+10FFFF", "Level;Уровень;\xF4\x90\x80\x80", "invalid UTF-8"},
        {"four-byte character", "Level;Уровень;Level \xF0\x9F\x94\xA5", ""},
        {"all three", "\xEF\xBB\xBFLevel;Уровень;Level\r\nMine;\xFF;Mine",
         "a byte-order mark, carriage returns and invalid UTF-8"},
    };
    SetResources();
    for (const Case& c : cases) {
        // Only UI changes; the other two resources stay clean, so a single line is expected at
        // most.
        SetText("UI", c.text);
        log.Clear();
        // Each case needs a new service, because one that has already loaded does not parse its
        // texts again.
        StartService().Init(TypeLanguage::EN);
        if (*c.odd == '\0') {
            EXPECT_THAT(Lines(), ElementsAre()) << c.what;
        } else {
            // With several oddities the one line joins them in a fixed order: byte-order mark,
            // carriage returns, invalid UTF-8.
            EXPECT_THAT(Lines(), ElementsAre("info: Localization/UI holds " + std::string(c.odd) +
                                             ", which its texts keep as they are"))
                << c.what;
        }
    }
}

TEST_F(LocalizatorTest, MissingIdLogsBothLinesEveryTimeItIsAsked) {
    SetResources();
    StartService().Init(TypeLanguage::EN);
    for (int ask = 0; ask < 2; ++ask) {
        // Clearing before each ask proves that the second one logs both lines again and that a
        // miss is not remembered.
        log.Clear();
        EXPECT_EQ(Localizator::GetTutorialText("Nope"), "");
        // The number in the second line is the language's value: 1 for EN, 0 for RU.
        EXPECT_THAT(Lines(), ElementsAre("error: Not have text in localization table with id 'Nope' !",
                                         "error: Text localization table with id 'Nope', language 1 empty!"))
            << "ask " << ask + 1;
    }
}

TEST_F(LocalizatorTest, DescriptionIsLookedUpUnderTheIdWithDescriptionAppended) {
    SetResources();
    // Drops the "ConverterBoxDescription" line from the default set and keeps the name, so falling
    // back to the name would show up as "Конвертер".
    SetText("NameObjects", "ConverterBox;Конвертер;Converter");
    StartService().Init(TypeLanguage::RU);
    EXPECT_EQ(Localizator::GetDescriptionObject("ConverterBox"), "")
        << "the name itself is not the description";
    // The errors carry the composed id, not the one the caller passed.
    EXPECT_THAT(
        Lines(),
        ElementsAre("error: Not have text in localization table with id 'ConverterBoxDescription' !",
                    "error: Text localization table with id 'ConverterBoxDescription', language 0 empty!"));
}

// The id is found, so the "Not have text" line is absent; only the empty result is reported.
TEST_F(LocalizatorTest, EmptyTextLogsOnlyTheSecondLine) {
    SetResources();
    Localizator& service = StartService();
    service.Init(TypeLanguage::RU);
    EXPECT_EQ(Localizator::GetTextUI("Empty"), "");
    EXPECT_THAT(Lines(), ElementsAre("error: Text localization table with id 'Empty', language 0 empty!"));

    log.Clear();
    service.Init(TypeLanguage::EN);
    EXPECT_EQ(Localizator::GetTextUI("Empty"), "Only English");
    EXPECT_THAT(Lines(), ElementsAre());
}

TEST_F(LocalizatorTest, MissingResourceIsReportedAndItsTableStaysEmpty) {
    // The tables outlive the service: empty the tutorial table first, so what is left afterwards is what the
    // missing resource left.
    SetResources();
    SetText("Tutorial", "");
    StartService().Init(TypeLanguage::EN);
    // Removes the entry itself, which is what makes the resource missing; an entry with an empty
    // text would still count as present.
    texts.erase("Tutorial");
    log.Clear();

    // A new service is needed for the missing entry to be noticed, as the one before it has
    // already loaded.
    StartService().Init(TypeLanguage::EN);
    EXPECT_THAT(Lines(), ElementsAre("error: Not have txt file Tutorial in resources!"));
    EXPECT_EQ(Localizator::GetTextUI("Level"), "Level");
    EXPECT_EQ(Localizator::GetNameObject("ConverterBox"), "Converter") << "the resource after it still loads";

    log.Clear();
    // The lookup still works without the resource: it returns an empty text and logs the two lines
    // of an unknown id.
    EXPECT_EQ(Localizator::GetTutorialText("MoveCursor"), "");
    EXPECT_THAT(Lines(),
                ElementsAre("error: Not have text in localization table with id 'MoveCursor' !",
                            "error: Text localization table with id 'MoveCursor', language 1 empty!"));
}

TEST_F(LocalizatorTest, SecondInitChangesTheLanguageWithoutParsingTheTextsAgain) {
    SetResources();
    // The short line works as a marker: each parse of UI logs one error about it, so the log shows
    // how often the text was parsed.
    SetText("UI", "Level;Уровень;Level\nbroken");
    Localizator& service = StartService();
    service.Init(TypeLanguage::RU);
    EXPECT_EQ(Localizator::GetTextUI("Level"), "Уровень");
    EXPECT_THAT(Lines(), ElementsAre("error: Line 2 of UI has fewer than three fields"));

    log.Clear();
    service.Init(TypeLanguage::EN);
    EXPECT_EQ(service.GetLanguage(), TypeLanguage::EN);
    EXPECT_EQ(Localizator::GetTextUI("Level"), "Level");
    EXPECT_THAT(Lines(), ElementsAre()) << "a second parse would name the broken line again";
}

// Follows one language change through its three effects: the service's own language, the value in
// the save, and the event to subscribers. The save manager and the controller registry are set up
// before ChangeLanguage() is called, since the test expects it to reach both.
TEST_F(LocalizatorTest, ChangeLanguageStoresItInTheSaveAndRaisesTheLanguageChannel) {
    struct LanguageListener {
        int raised = 0;
        void OnLanguage() { ++raised; }
    } listener;
    SetResources();
    Localizator& service = StartService();
    service.Init(TypeLanguage::RU);
    const Testing::TempFolder data;
    runtime.CreateObject("LoadSaveManager").AddComponent<Core::LoadSaveManager>(data.Path());
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    Core::EventsController configured;
    Core::BoxControllers::InitControllers({&configured});  // creates the registry's bus at once
    // The subscription goes to the controller the registry hands out, not to the local
    // "configured", which only serves to set the registry up.
    auto* events = Core::BoxControllers::GetController<Core::EventsController>();
    // Stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(events, nullptr);
    events->SubscribeOnChangeLocalization(Core::Bind(listener, &LanguageListener::OnLanguage));

    service.ChangeLanguage(TypeLanguage::EN);
    EXPECT_EQ(service.GetLanguage(), TypeLanguage::EN);
    EXPECT_EQ(Core::LoadSaveManager::Language(), TypeLanguage::EN);
    EXPECT_EQ(listener.raised, 1);
    EXPECT_EQ(Localizator::GetTextUI("Level"), "Level");

    // Changing back brings the count from 1 to 2, so each change raises the channel exactly once
    // and the subscription survives the first one.
    service.ChangeLanguage(TypeLanguage::RU);
    EXPECT_EQ(Core::LoadSaveManager::Language(), TypeLanguage::RU);
    EXPECT_EQ(listener.raised, 2);
    EXPECT_EQ(Localizator::GetTextUI("Level"), "Уровень");
    EXPECT_THAT(Lines(), ElementsAre());
}

}  // namespace
