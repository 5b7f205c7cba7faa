// The converter station: opening and closing, a conversion played on the display's step marks, its
// completion, the recipe panel's add button, and the level's box run from the test panel.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScriptedPointer.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ConverterBoxUI.h"
#include "game/entities/ConverterController.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/entities/SceneObjects.h"
#include "game/entities/SliderConverter.h"
#include "game/scenes/LevelContent.h"
#include "game/scenes/Templates.h"
#include "game/services/AdManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LogWindow.h"
#include "game/services/SoundSynth.h"
#include "game/ui/ConverterComponent.h"
#include "game/ui/TestManager.h"
#include "tests/support/NearVec.h"
#include "tests/support/PlayedGame.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Entities::Converters::ConverterBox;
using Entities::ResourceSystem::ResourceMine;
using UI::Converter::SliderConverter;

// The output spot lies 3 units along z from the box, so a finished resource cannot be mistaken for
// one still inside.
const glm::vec3 boxAt{0.0f, 0.75f, 0.0f};
const glm::vec3 outputAt{0.0f, 0.3f, 3.0f};
const Data::Convert::BuildingPrice recipe{TypeBuilding::FactoryIron, 1, TypeResource::Stone, 3};

// Turns seconds into whole frames, to the nearest one. Adding 0.5 before the cut matters because a
// division may land just under a whole number: 0.2 s at 1/60 s a frame could give 11.99, which
// would be cut to 11 instead of 12. It suits lengths of zero or more only.
int Frames(double seconds) {
    return static_cast<int>(seconds / Testing::frameTime + 0.5);
}

// Finds the step marks below the box. Tests call it after the marks have faded out as well, so it
// relies on the search reaching objects that are switched off.
SliderConverter& Steps(const ConverterBox& box) {
    return *box.GetGameObject().GetComponentInChildren<SliderConverter>();
}

// Reads what the animator has been told, not how far the lid has turned, so it changes as soon as
// the box asks for it.
bool Open(const ConverterBox& box) {
    return box.GetComponent<Engine::Animator>()->GetBool("Open");
}

// Whether the laser can reach the resource inside.
bool Cuttable(const ConverterBox& box) {
    return box._resourceMineInBox->GetComponent<Engine::BoxCollider>()->IsEnabled();
}

// A converter station without the level around it: a camera, the sound sources, and just the
// events and converter controllers. Finished conversions arrive through the events controller and
// are kept in `converted`, while MakeBox builds each test's box.
class ConverterTest : public Testing::RuntimeTest {
protected:
    ConverterTest() : values(Scenes::LoadTemplateValues(IRONWORKS_CONTENT_DIR)) {
        Engine::GameObject& view = runtime.CreateObject("Camera");
        view.GetTransform().SetPosition({0.0f, 4.0f, -8.0f});
        camera = &view.AddComponent<Engine::Camera>();
        // Audio is in place before the controllers start and before any box exists, because a
        // completion plays its clip through the manager.
        BuildAudio();
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
        Step();
        // The controllers are members of the fixture and are handed over by address. They are
        // initialised first and started two frames later, and the subscription comes last because
        // it looks the events controller up among them.
        Core::BoxControllers::InitControllers({&events, &converter});
        Step(2);
        Core::BoxControllers::StartControllers();
        Step();
        Core::BoxControllers::GetController<Core::EventsController>()->SubscribeOnCompleteConvertResource(
            Core::Bind(*this, &ConverterTest::Converted));
    }

    // The station as the level builds it, with `marks` step marks, initialised as at game start.
    ConverterBox& MakeBox(int marks) {
        // The data takes the place of the level's content. The resource sits one unit above the
        // box's position and the display two units above, so their positions stay apart from each
        // other and from the output spot.
        Scenes::ConverterData data;
        data.id = 20;
        data.box = {boxAt, glm::vec3(2.0f, 1.5f, 2.0f), glm::vec4(1.0f)};
        data.resource.id = 21;
        data.resource.kind = TypeResource::Stone;
        data.resource.count = 1;
        data.resource.position = boxAt + glm::vec3(0.0f, 1.0f, 0.0f);
        data.resource.size = glm::vec3(0.5f);
        data.outputSpot = outputAt;
        data.display.position = boxAt + glm::vec3(0.0f, 2.0f, 0.0f);
        data.display.marks = marks;
        // The two sprite names only have to differ, so that a test can tell a lit mark from an
        // unlit one.
        data.display.markSprite = "off";
        data.display.litSprite = "lit";
        Engine::GameObject& object = runtime.CreateObject("ConverterBox");
        object.GetTransform().SetPosition(boxAt);
        ConverterBox& box = Scenes::DressConverterBox(object, data, values);
        // Called by hand because the controller that initialises scene objects is not among those
        // this fixture runs. It also starts the fade that hides the step marks, so the display is
        // still fading when the box is returned.
        box.Init();
        return box;
    }

    // Counts every play of the completion clip since the fixture was built; a test that runs
    // several conversions has to subtract an earlier count.
    int SoundsPlayed() {
        int count = 0;
        for (const auto& played : Engine::Audio::Of(runtime).Recorder()->GetPlayed()) {
            count += played.clip == completeClip->GetName() ? 1 : 0;
        }
        return count;
    }

    // Keeps the resource of each completion in order, repeats included, so the length of the list
    // also tells how often the event was raised.
    void Converted(ResourceMine* resource) { converted.push_back(resource); }

    Scenes::TemplateValues values;
    Core::EventsController events;
    Gameplay::ConverterController converter;
    Engine::Camera* camera = nullptr;
    // The same clip goes to the audio manager, and its name is what SoundsPlayed looks for among
    // the recorded sounds.
    Core::AudioManager::Clip completeClip = Core::SoundSynth::CompleteConvert();
    std::vector<ResourceMine*> converted;

private:
    void BuildAudio() {
        Engine::GameObject& object = runtime.CreateObject("AudioManager");
        auto& audio = object.AddComponent<Core::AudioManager>();
        audio.soundAudio1 = &runtime.CreateObject("Sound 1", &object).AddComponent<Engine::AudioSource>();
        audio.soundAudio2 = &runtime.CreateObject("Sound 2", &object).AddComponent<Engine::AudioSource>();
        audio.soundAudio3 = &runtime.CreateObject("Sound 3", &object).AddComponent<Engine::AudioSource>();
        audio.completeConvert = completeClip;
    }
};

TEST_F(ConverterTest, InitHidesTheStepsAndTheResourceStaysUncutUntilOpened) {
    ConverterBox& box = MakeBox(4);
    EXPECT_FALSE(Cuttable(box));
    EXPECT_FALSE(box.GetBuildingData().has_value());
    // Init started the fade inside MakeBox, so one whole fade time later the marks must be
    // switched off.
    Step(Frames(SliderConverter::timeFade));
    EXPECT_FALSE(Steps(box).GetGameObject().ActiveSelf()) << "faded out, then switched off";
}

TEST_F(ConverterTest, ClosingInsideTheOpeningDelayDoesNotCancelIt) {
    ConverterBox& box = MakeBox(4);
    box.Interact();
    EXPECT_TRUE(Open(box));
    // The opening delay of 0.2 s is 12 frames. Six pass here and five after the closing, 11 in
    // all, so the collider is still off; the twelfth switches it on although the box has been
    // closed meanwhile.
    Step(6);
    EXPECT_FALSE(Cuttable(box));
    box.CancelInteract();
    EXPECT_FALSE(Open(box));
    EXPECT_FALSE(Cuttable(box));
    Step(5);
    EXPECT_FALSE(Cuttable(box)) << "0.2 s have not passed since the opening";
    Step();
    EXPECT_TRUE(Cuttable(box)) << "the opening's delay still ends by switching the collider on";
}

TEST_F(ConverterTest, OpeningDuringAConversionDoesNothing) {
    ConverterBox& box = MakeBox(3);
    box.StartConvert(recipe, 3.0f);
    // A running conversion refuses the opening outright, so there is no delay left behind to
    // switch the collider on later.
    box.Interact();
    EXPECT_FALSE(Open(box)) << "not even the animation";
    // Waits one frame past the opening delay, so a collider switched on late would be seen.
    Step(Frames(ConverterBox::openDelay) + 1);
    EXPECT_FALSE(Cuttable(box));
}

// Mark k lights at k·T/n, the conversion completes at T, raising the completion once and playing its sound.
TEST_F(ConverterTest, StepsLightEvenlyAndTheConversionCompletesAtItsEnd) {
    // A number of step marks and a conversion time. Three marks over 3 s give 60 frames a mark,
    // four over 8 s give 120, so neither the count nor the interval can be a fixed value.
    struct Case {
        int marks;
        float seconds;
    };
    for (const Case c : {Case{3, 3.0f}, Case{4, 8.0f}}) {
        SCOPED_TRACE(std::to_string(c.marks) + " marks over " + std::to_string(c.seconds) + " s");
        // Both cases share the fixture, so completions of the first must not be counted in the
        // second.
        converted.clear();
        const int soundsBefore = SoundsPlayed();
        ConverterBox& box = MakeBox(c.marks);
        // Lets the fade from Init finish, so that an active display right after StartConvert shows
        // that the call switched it back on.
        Step(Frames(SliderConverter::timeFade));
        SliderConverter& steps = Steps(box);
        box.StartConvert(recipe, c.seconds);
        EXPECT_TRUE(steps.GetGameObject().ActiveSelf());
        // Because the first mark lights at the start, n marks are all lit after n-1 intervals, and
        // the last interval lights nothing and ends in the completion.
        EXPECT_EQ(steps.GetCountActiveImages(), 1) << "the first mark lights at once";
        EXPECT_EQ(box.GetBuildingData()->CountNeedResource, recipe.CountNeedResource);
        const int stepFrames = Frames(c.seconds / static_cast<float>(c.marks));
        // Looks one frame before and exactly at each change. With 60 frames a mark, one mark is
        // lit at frame 59 and two at 60, then two at 119 and three at 120.
        for (int k = 1; k < c.marks; ++k) {
            Step(stepFrames - 1);
            EXPECT_EQ(steps.GetCountActiveImages(), k) << "a frame before mark " << k;
            Step();
            EXPECT_EQ(steps.GetCountActiveImages(), k + 1) << "mark " << k;
        }
        // The last interval gets the same treatment: of the 180 frames of the 3 s case, the box
        // still converts at 179 and is done at 180.
        Step(stepFrames - 1);
        EXPECT_TRUE(box.IsConvertNow());
        EXPECT_TRUE(converted.empty());
        Step();
        EXPECT_FALSE(box.IsConvertNow());
        EXPECT_FALSE(box.GetBuildingData().has_value());
        // The event carries the very resource object that the box holds, not another one of the
        // same kind.
        EXPECT_THAT(converted, testing::ElementsAre(box._resourceMineInBox.Get()));
        EXPECT_EQ(SoundsPlayed() - soundsBefore, 1);
        Testing::ExpectNear(box._resourceMineInBox->GetTransform().GetPosition(), outputAt);
        EXPECT_FALSE(Cuttable(box));
        // Goes a second beyond the fade, so a completion raised twice would turn up in the count
        // below.
        Step(Frames(SliderConverter::timeFade) + 60);
        EXPECT_FALSE(steps.GetGameObject().ActiveSelf());
        EXPECT_EQ(converted.size(), 1u);
        // Removes this case's box before the next one is built in the same place.
        runtime.Destroy(box.GetGameObject());
        Step();
    }
}

TEST_F(ConverterTest, WithoutMarksTheConversionCompletesInsideTheCall) {
    ConverterBox& box = MakeBox(0);
    // With no marks there is no interval to wait for, so StartConvert has raised the event, played
    // the sound and cleared its running state by the time it returns.
    box.StartConvert(recipe, 3.0f);
    EXPECT_FALSE(box.IsConvertNow());
    EXPECT_EQ(converted.size(), 1u);
    EXPECT_EQ(SoundsPlayed(), 1);
    Step(Frames(SliderConverter::timeFade));
    EXPECT_FALSE(Steps(box).GetGameObject().ActiveSelf()) << "and fades out";
}

TEST_F(ConverterTest, LightingBeyondTheMarksLeavesThemAllLit) {
    SliderConverter& steps = Steps(MakeBox(3));
    steps.ShowSlider();
    // Asks for five marks where three exist. The count must stop at 3 and not run past the end of
    // the images.
    for (int i = 0; i < 5; ++i) {
        steps.ChangeSlider();
    }
    EXPECT_EQ(steps.GetCountActiveImages(), 3);
    for (const auto& image : steps.images) {
        EXPECT_EQ(image->sprite, "lit");
    }
    // Showing the marks again resets them: the count returns to zero and the images to the unlit
    // sprite, so a new conversion does not inherit the last one's progress.
    steps.ShowSlider();
    EXPECT_EQ(steps.GetCountActiveImages(), 0);
    EXPECT_EQ(steps.images.back()->sprite, "off");
}

TEST_F(ConverterTest, ShowingDuringTheFadeOutKeepsTheStepsShown) {
    SliderConverter& steps = Steps(MakeBox(3));
    // Three frames into the fade that Init started, so the marks are shown while they are still
    // fading out.
    Step(3);
    steps.ShowSlider();
    // Runs past the moment when the old fade would have ended; had it not been stopped, it would
    // have switched the marks off by now.
    Step(Frames(SliderConverter::timeFade) + 1);
    EXPECT_TRUE(steps.GetGameObject().ActiveSelf());
    EXPECT_EQ(steps.canvasGroup->GetAlpha(), 1.0f);
}

// A box emptied before its conversion ends still ends it, and has nothing to announce.
TEST_F(ConverterTest, AnEmptiedBoxEndsItsConversionSilently) {
    ConverterBox& box = MakeBox(3);
    // Opened before the conversion starts, since an opening during one is refused; otherwise there
    // would be no open box for the emptying to close.
    box.Interact();
    box.StartConvert(recipe, 3.0f);
    box.DeleteResourceInBox();
    EXPECT_FALSE(Open(box)) << "emptying closes the box";
    // The conversion keeps its full time of 3 s, or 180 frames, although the resource is already
    // gone.
    Step(Frames(3.0));
    EXPECT_FALSE(box.IsConvertNow());
    EXPECT_FALSE(box.GetBuildingData().has_value());
    EXPECT_TRUE(converted.empty());
    EXPECT_EQ(SoundsPlayed(), 0);
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(ConverterTest, DisplayFacesTheCameraUntilTheCameraIsGone) {
    ConverterBox& box = MakeBox(4);
    Engine::Transform& display =
        box.GetGameObject().GetComponentInChildren<UI::Converter::ConverterBoxUI>()->GetTransform();
    // The direction from the display to the camera, worked out anew at each call because the
    // camera moves. It reads the camera, so it must not be called once that is destroyed.
    auto facing = [&] {
        return glm::normalize(camera->GetTransform().GetPosition() - display.GetPosition());
    };
    Step();
    Testing::ExpectNear(display.Forward(), facing());
    camera->GetTransform().SetPosition({6.0f, 3.0f, 0.0f});
    Step();
    Testing::ExpectNear(display.Forward(), facing());
    // Kept before the camera goes, as the direction the display has to hold from then on.
    const glm::vec3 last = display.Forward();
    runtime.Destroy(camera->GetGameObject());
    // Several frames without a camera, so a display that turned away or logged an error on each
    // update would show it.
    Step(3);
    Testing::ExpectNear(display.Forward(), last);
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(ConverterTest, AddButtonAsksTheControllerAtEveryClick) {
    int requests = 0;
    Core::BoxControllers::GetController<Gameplay::ConverterController>()->AddResourceEvent.Join(
        [&] { ++requests; });
    Engine::GameObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Engine::UI::Canvas>();
    auto& panel = canvas.AddComponent<UI::Converter::ConverterComponent>();
    auto& button = runtime.CreateObject("Add", &canvas).AddComponent<Engine::UI::Button>();
    panel.addResourceButton = &button;
    Step();
    // Checks the count after each click and not just at the end, so one click that asks twice
    // cannot make up for another that does not ask.
    for (int click = 1; click <= 3; ++click) {
        Engine::UI::ScriptedPointer::Click(runtime, button);
        Step();
        EXPECT_EQ(requests, click);
    }
}

class LevelConverterTest : public Testing::PlayedGame {};

TEST_F(LevelConverterTest, TheLevelsBoxIsListedAndInitialisedAtGameStart) {
    Boot(false);
    ConverterBox* box = Core::SceneObjects::Instance()->converterBox.Get();
    // The pointer must be checked first, since everything below dereferences it.
    ASSERT_NE(box, nullptr);
    const auto& listed =
        Core::BoxControllers::GetController<Gameplay::InitSceneObjectsController>()->interactObjects;
    EXPECT_THAT(listed, testing::Contains(Engine::Ref<Entities::SceneObject>(box)));
    EXPECT_NE(Core::BoxControllers::GetController<Gameplay::ConverterController>(), nullptr);
    EXPECT_FALSE(Cuttable(*box));
    // Nothing here calls Init on the box, so marks that have faded out by now show that the game
    // start did it.
    Step(Frames(SliderConverter::timeFade));
    SliderConverter& steps = Steps(*box);
    EXPECT_EQ(steps.GetCountImages(), content.level.converterBox.display.marks);
    EXPECT_FALSE(steps.GetGameObject().ActiveSelf()) << "hidden from the station's initialisation";
}

// Runs the game from the init scene with its test panel. Listening to conversions is a separate
// call because the events controller can be found only after the boot.
class TestPanelTest : public Testing::PlayedGame {
protected:
    void Click(const Engine::UI::Widget& widget) {
        pilot->Click(widget);
        Step();
    }
    void ListenToConversions() {
        Get<Core::EventsController>().SubscribeOnCompleteConvertResource(
            Core::Bind(*this, &TestPanelTest::Converted));
    }
    void Converted(ResourceMine* resource) { converted.push_back(resource); }

    std::vector<ResourceMine*> converted;
};

// The init scene's managers live on, and in a test build the panel runs the level's box in the game scene.
TEST_F(TestPanelTest, ManagersLiveOnAndThePanelRunsTheLevelsConverter) {
    // The flag is set in the content before the boot, because it decides whether the panel gets
    // its conversion button at all.
    Boot(false, [](Scenes::GameContent& edited) { edited.flags.isTestBuild = true; });
    ASSERT_EQ(runtime.ActiveSceneIndex(), static_cast<int>(TypeScene::Game));
    ASSERT_NE(Core::AdManager::Instance(), nullptr);
    EXPECT_TRUE(Core::AdManager::Instance()->IsReady());
    auto* logs = runtime.FindComponent<Logs::LogWindow>();
    ASSERT_NE(logs, nullptr);
    logs->Log("shown over the game");
    EXPECT_EQ(logs->logText->GetText(), "shown over the game");
    ::Test::TestManager* test = ::Test::TestManager::Instance();
    ASSERT_NE(test, nullptr);
    Click(*test->openPanelButton);
    ASSERT_TRUE(test->panelTest->ActiveSelf());

    ListenToConversions();
    ConverterBox& box = *Core::SceneObjects::Instance()->converterBox;
    // Counts the sounds of every clip, so the check at the end also shows that nothing but the
    // completion was played in between.
    const int soundsBefore = static_cast<int>(Engine::Audio::Of(runtime).Recorder()->GetPlayed().size());
    Click(*test->convertButton);
    EXPECT_TRUE(Open(box));
    EXPECT_TRUE(box.IsConvertNow());
    auto& controller = Get<Gameplay::ConverterController>();
    EXPECT_EQ(controller.GetConverterBox(), &box);
    const Data::Convert::BuildingPrice& levelRecipe = content.level.converterBox.recipe;
    // The panel passes on the level's own recipe: it must arrive in the controller and in the box
    // alike.
    EXPECT_EQ(controller.GetBuildingPrice().TypeNeedResource, levelRecipe.TypeNeedResource);
    EXPECT_EQ(controller.GetBuildingPrice().CountNeedResource, levelRecipe.CountNeedResource);
    EXPECT_EQ(box.GetBuildingData()->CountNeedResource, levelRecipe.CountNeedResource);
    // Had this click started the conversion over, the marks would go back to the start and the end
    // would come later than the frame checked below.
    Click(*test->convertButton);
    EXPECT_EQ(Steps(box).GetCountActiveImages(), 1) << "a second click does not start another conversion";

    // Two frames are taken off for the step inside the second click and for the single step that
    // follows. For 3 s that makes 1 + 178 + 1 = 180 frames, so the conversion still runs just
    // before the last of them.
    Step(Frames(test->timeConvert) - 2);
    EXPECT_TRUE(box.IsConvertNow());
    Step();
    EXPECT_FALSE(box.IsConvertNow()) << "done 3 s after the first click";
    EXPECT_THAT(converted, testing::ElementsAre(box._resourceMineInBox.Get()));
    const auto& played = Engine::Audio::Of(runtime).Recorder()->GetPlayed();
    ASSERT_EQ(static_cast<int>(played.size()), soundsBefore + 1);
    EXPECT_EQ(played.back().clip, Core::AudioManager::Instance()->completeConvert->GetName());
    // A whole conversion time more, in case the second click had been kept back and run after the
    // first.
    Step(Frames(test->timeConvert));
    EXPECT_EQ(converted.size(), 1u);

    Click(*test->closePanelButton);
    EXPECT_FALSE(test->panelTest->ActiveSelf());
}

TEST_F(TestPanelTest, OutsideTestBuildsThePanelHasNoConversionButton) {
    Boot(false);
    ::Test::TestManager* test = ::Test::TestManager::Instance();
    ASSERT_NE(test, nullptr);
    // Without the test flag the conversion button is not made at all, neither as a reference nor
    // as an object, while the button that opens the panel does exist and is only switched off.
    EXPECT_FALSE(test->convertButton);
    EXPECT_EQ(runtime.Find("ConvertButton"), nullptr);
    ASSERT_TRUE(test->openPanelButton);
    EXPECT_FALSE(test->openPanelButton->GetGameObject().ActiveSelf());
}

}  // namespace
