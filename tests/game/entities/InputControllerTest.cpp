// The input mapping in the game scene: busy frames act in the key table's order, the mouse button drives
// the laser unless it is pressed on the interface, a window opened through the manager stops every input of
// the panel and the player's rays while its own keys close it, a phone ignores keys, and the building
// buttons reach the placer.
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "engine/control/BuildingPlacer.h"
#include "engine/control/MovementCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScriptedPointer.h"
#include "game/entities/Factory.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "tests/game/entities/PlayerScene.h"
#include "tests/support/NearVec.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The count is 1, so once a chosen building is dropped it must be back in store before the same
// slot can choose it again; the first test relies on that.
constexpr const char* oneToPlace = R"({"BuildingsInInventory":[{"TypeBuilding":0,"Count":1}]})";
// The preview's colours with its see-through alpha of 0.3: green while a deposit is found for the
// building, red while there is none.
const glm::vec4 green{0.0f, 1.0f, 0.0f, 0.3f};
const glm::vec4 red{1.0f, 0.0f, 0.0f, 0.3f};

// Every desktop key and button the mapping knows, pressed and let go within one frame.
void PressEverything(Engine::Input& input) {
    // Each press is followed by its release before the frame runs, so an action that looked at
    // held keys instead of presses would miss all of these.
    input.Push(Engine::InputEvent::MouseDown(Engine::MouseButton::Left));
    input.Push(Engine::InputEvent::MouseUp(Engine::MouseButton::Left));
    // The characters are turned into int because a braced list in a range-based for needs one
    // common element type, and Escape is not a char.
    for (int key : {int{'e'}, int{' '}, int{'r'}, Engine::KeyCode::Escape, int{'1'}, int{'2'}, int{'3'},
                    int{'4'}, int{'5'}, int{'6'}}) {
        input.Push(Engine::InputEvent::KeyDown(key));
        input.Push(Engine::InputEvent::KeyUp(key));
    }
}

class InputControllerTest : public Testing::PlayerScene {
protected:
    Engine::Input& Keys() { return Engine::Input::Of(runtime); }
    // The yaw is read from the camera's own movement component in the player's tree, so a turn is
    // seen even when the player's body stays where it is.
    float Yaw() const {
        return ThePlayer().GetGameObject().GetComponentInChildren<Engine::MovementCamera>()->GetYaw();
    }
    // One entry is written for each announcement: two frames of walking give true, true. An empty
    // list therefore means that no announcements came at all, which is not the same as a list of
    // false.
    void RecordMoves() {
        Controls().MoveEvent.Join([this](bool isMove) { moves.push_back(isMove); });
    }

    std::vector<bool> moves;
};

TEST_F(InputControllerTest, SeveralActionsInOneFrameRunInTheKeyTablesOrder) {
    StartFrom(oneToPlace);
    BootStanding(false);
    Listen();
    const float ground = Feet().y;

    // Laser on and off, interact, jump, open the inventory, Escape closes it again (the window on top goes
    // before the choice), choose the first slot, which closes the inventory once more.
    PressEverything(Keys());
    // A single step handles the whole batch, so the journal below shows the order within one frame
    // and not the order of frames.
    Step();
    // The second "window closed" comes from choosing the building, which closes the inventory even
    // when Escape has already done so. Just the first slot holds a building, so keys 2 to 6 add no
    // entries.
    EXPECT_THAT(journal, ElementsAre("stop mine none", "window open", "window closed", "window closed",
                                     "select FactoryIron"));
    EXPECT_FALSE(Laser().IsLaserEnabled());
    EXPECT_FALSE(Inventory().GetBackground()->ActiveSelf()) << "choosing a building closed the inventory";
    EXPECT_NE(ThePlayer().GetBuildingForBuild(), nullptr);
    EXPECT_TRUE(Controls().IsActive());
    // The jump starts in the busy frame but needs some frames to lift the feet, so the height is
    // compared ten steps later.
    Step(10);
    EXPECT_GT(Feet().y, ground + 0.3f) << "the jump went off";

    // With a building chosen, Escape drops it before 1 chooses it again.
    journal.clear();
    // A Ref and not a plain pointer, as it turns empty when its object is destroyed; that is how
    // the test tells that Escape removed the first preview and that 1 made a new one.
    Engine::Ref<Entities::Building::Factory> first = ThePlayer().GetBuildingForBuild();
    pilot->Tap(Engine::KeyCode::Escape);
    pilot->Tap('1');
    Step();
    // With no window open Escape reaches the chosen building. The "window closed" between the two
    // is again the choice closing the inventory, not a window that was on show.
    EXPECT_THAT(journal, ElementsAre("unselect FactoryIron", "window closed", "select FactoryIron"));
    EXPECT_FALSE(first);
    EXPECT_NE(ThePlayer().GetBuildingForBuild(), nullptr);
}

TEST_F(InputControllerTest, MouseDownAndUpInOneFrameSwitchTheLaserOnThenOff) {
    BootStanding(false);
    Listen();
    pilot->PressMouse();
    pilot->ReleaseMouse();
    Step();
    EXPECT_FALSE(Laser().IsLaserEnabled());
    EXPECT_FALSE(Laser().laserView->ActiveSelf());
    // The stop names no deposit because the laser met none; its presence proves that the press was
    // taken before the release, since a release without a press writes nothing, as the next test
    // shows.
    EXPECT_THAT(journal, ElementsAre("stop mine none"));

    // A press without a release shows that the laser does light, so the dark laser above is the
    // work of the release.
    pilot->PressMouse();
    Step();
    EXPECT_TRUE(Laser().IsLaserEnabled());
    EXPECT_TRUE(Laser().laserView->ActiveSelf());
}

TEST_F(InputControllerTest, APressOnTheInterfaceLeavesTheLaserOffAndAReleaseAnywhereSwitchesItOff) {
    StartFrom(oneToPlace);
    BootStanding(false);
    Listen();
    const glm::vec2 slot = Bar().GetInventoryButton(TypeBuilding::FactoryIron)->GetCanvasRect().Center();
    // Half of the canvas size is the middle of the screen, in the same canvas units as the slot's
    // centre; no control lies there to catch the press.
    const glm::vec2 crosshair = Engine::UI::CanvasScaler::Of(runtime).CanvasSize() * 0.5f;

    MouseTo(slot);
    pilot->PressMouse();
    // Several frames are run with the button held, so a laser that lit late, after the interface
    // had taken the press, would be noticed too.
    Step(5);
    EXPECT_FALSE(Laser().IsLaserEnabled()) << "the press is the quick bar's";
    pilot->ReleaseMouse();
    Step();
    EXPECT_THAT(journal, IsEmpty()) << "the laser button was never pressed, so it is not let go either";

    journal.clear();
    MouseTo(crosshair);
    pilot->PressMouse();
    Step();
    ASSERT_TRUE(Laser().IsLaserEnabled());
    // The press belongs to the laser from the crosshair on, so moving over the slot must not hand
    // the release to the quick bar.
    MouseTo(slot);
    Step();
    pilot->ReleaseMouse();
    Step();
    EXPECT_FALSE(Laser().IsLaserEnabled()) << "let go over the quick bar";
    // A single entry: the laser stopped once, and the slot under the cursor did not take the
    // release as a click, which would have added a "select" line.
    EXPECT_THAT(journal, ElementsAre("stop mine none"));
}

TEST_F(InputControllerTest, OnAPhoneKeysAndTheMouseButtonDoNothing) {
    StartFrom(oneToPlace);
    BootStanding(true);
    Listen();
    RecordMoves();
    const glm::vec3 start = Feet();
    const float yaw = Yaw();
    // W goes down once and is never let go, so it counts as held through all 20 frames, while the
    // other keys are tapped afresh in each.
    Keys().Push(Engine::InputEvent::KeyDown('w'));
    for (int frame = 0; frame < 20; ++frame) {
        PressEverything(Keys());
        // The cursor's position is left as it is and only the delta is given, since looking around
        // follows the delta.
        Keys().Push(Engine::InputEvent::MouseMotion(Keys().MousePosition(), {30.0f, 0.0f}));
        Step();
    }
    Testing::ExpectNear(Feet(), start);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    // Announcements may still come on a phone as long as they say that nobody is walking; an empty
    // list passes as well.
    EXPECT_THAT(moves, testing::Each(false));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(Laser().IsLaserEnabled());
    EXPECT_EQ(ThePlayer().GetBuildingForBuild(), nullptr);
    EXPECT_FALSE(Inventory().GetBackground()->ActiveSelf());
}

// Runs each test in the desktop layout (false) and the phone layout (true). Hold, Press, LetGo and
// Choose hide the difference, so a test body reads the same for both.
class InputControllerLayoutTest : public InputControllerTest, public testing::WithParamInterface<bool> {
protected:
    bool IsMobile() const { return GetParam(); }

    // Walking forward and turning right: the keys and the mouse, or a finger on each stick.
    void Hold() {
        if (IsMobile()) {
            // The panel hands out the joystick's general type, while the radius is needed here; a
            // cast to a reference throws when the type is another one, which fails the test at
            // once.
            auto& move = dynamic_cast<Engine::UI::Joystick&>(*Panel().GetMoveJoystick());
            auto& turn = dynamic_cast<Engine::UI::Joystick&>(*Panel().GetRotateJoystick());
            const glm::vec2 moveCentre = move.GetCanvasRect().Center();
            const glm::vec2 turnCentre = turn.GetCanvasRect().Center();
            // Finger 1 holds the move stick and finger 2 the turn stick. Press and LetGo use the
            // same numbers, and a different one there would be a new finger, leaving the old one
            // down.
            Engine::UI::ScriptedPointer::Press(runtime, moveCentre, 1);
            // A whole radius upward is full speed ahead; the turn stick below is pushed just 0.3
            // of its radius to the right.
            Engine::UI::ScriptedPointer::Move(runtime, moveCentre + glm::vec2(0.0f, move.radius), 1);
            Engine::UI::ScriptedPointer::Press(runtime, turnCentre, 2);
            Engine::UI::ScriptedPointer::Move(runtime, turnCentre + glm::vec2(0.3f * turn.radius, 0.0f), 2);
        } else {
            // The key goes down once and stays held until LetGo. The mouse part of the turn is not
            // sent here but in Press, as a mouse delta counts for one frame.
            Keys().Push(Engine::InputEvent::KeyDown('w'));
        }
    }
    // One more frame of the held input, with every key of the panel's controls pressed as well.
    void Press() {
        // Finger 2 goes to a fixed point beside the stick's centre, not further on from where it
        // was, so repeating this keeps the stick pushed instead of dragging it away.
        if (IsMobile()) {
            const glm::vec2 turnCentre = Panel().GetRotateJoystick()->GetCanvasRect().Center();
            Engine::UI::ScriptedPointer::Move(runtime, turnCentre + glm::vec2(40.0f, 10.0f), 2);
        } else {
            Keys().Push(Engine::InputEvent::MouseMotion(Keys().MousePosition(), {20.0f, 0.0f}));
            Keys().Push(Engine::InputEvent::MouseDown(Engine::MouseButton::Left));
            Keys().Push(Engine::InputEvent::MouseUp(Engine::MouseButton::Left));
            // R, Escape and the slot keys are missing on purpose of the scenario: an open
            // inventory answers them by closing, and the frames that follow need it open.
            for (int key : {int{'e'}, int{' '}}) {
                Keys().Push(Engine::InputEvent::KeyDown(key));
                Keys().Push(Engine::InputEvent::KeyUp(key));
            }
        }
    }
    // Lets go of what Hold took, with the same finger numbers or the same key; the test calls it
    // while the window is still open.
    void LetGo() {
        if (IsMobile()) {
            Engine::UI::ScriptedPointer::Release(runtime, Panel().GetMoveJoystick()->GetCanvasRect().Center(),
                                                 1);
            Engine::UI::ScriptedPointer::Release(runtime,
                                                 Panel().GetRotateJoystick()->GetCanvasRect().Center(), 2);
        } else {
            Keys().Push(Engine::InputEvent::KeyUp('w'));
        }
    }
    void Choose() {
        if (IsMobile()) {
            // The pilot's click is only queued and needs the step after it, while the fixture's
            // Tap runs its own frame; both branches end with the choice made.
            pilot->Click(*Bar().GetInventoryButton(TypeBuilding::FactoryIron));
            Step();
        } else {
            Tap('1');
        }
    }
};

TEST_P(InputControllerLayoutTest, AWindowOpenedThroughTheManagerStopsEveryInputAndTheRaysUntilItCloses) {
    StartFrom(oneToPlace);
    BootStanding(IsMobile());
    Entities::ResourceSystem::ResourceMine& deposit = Deposit(2);
    ASSERT_TRUE(WalkTo(Centre(deposit), 3.0f));
    ASSERT_TRUE(LookAt(Centre(deposit)));
    Choose();
    // The building ray needs some frames to report the deposit, so the test waits for it, for half
    // a second at most, before it relies on the preview's colour.
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().GetSceneObjectForBuild() == &deposit; }, 0.5));
    // The reference is kept to the end: the window must pause this preview, not replace it, and
    // the checks below compare its address and its colour.
    Entities::Building::Factory& preview = *ThePlayer().GetBuildingForBuild();
    ASSERT_EQ(preview.model->GetMaterial()->color, green);
    // Listening starts after the choice, so the journal has no "select" line and its first entry
    // is the window's.
    Listen();
    RecordMoves();
    Hold();
    Step(2);
    ASSERT_THAT(moves, ElementsAre(true, true)) << "walking before the window opens";

    // Opened through the manager and not by key or button, so the panel must learn of the window
    // from the manager and not from its own input.
    UI::UIManager::ShowWindow<UI::Windows::InventoryWindow>();
    Step();
    ASSERT_THAT(journal, ElementsAre("window open"));
    journal.clear();
    moves.clear();
    // Far from the deposit, where the building ray would find nothing.
    const Engine::Transform& eye = ThePlayer().GetCamera()->GetTransform();
    // Looking down at the deposit, the reverse of the view points upward as well. Without
    // flattening it the player would be put in the air and would fall, which would spoil the
    // distance check.
    glm::vec3 back = -eye.Forward();
    back.y = 0.0f;
    ThePlayer().GetTransform().SetPosition(Feet() + glm::normalize(back) * 8.0f);
    // One frame passes after the jump in position before the place and the yaw are read, so the
    // values compared later already include what that move brings about.
    Step();
    const glm::vec3 parked = Feet();
    const float yaw = Yaw();
    // Thirty frames with the input held and pressed again, so that a leak which shows now and
    // then, or adds up slowly, is caught as well.
    for (int frame = 0; frame < 30; ++frame) {
        Press();
        Step();
    }
    EXPECT_NEAR(glm::distance(Feet(), parked), 0.0f, 1e-3f) << "no walk";
    EXPECT_FLOAT_EQ(Yaw(), yaw) << "no turn";
    EXPECT_THAT(moves, IsEmpty()) << "no move announcements";
    EXPECT_THAT(journal, IsEmpty()) << "no laser, no choice dropped or made, no window";
    EXPECT_FALSE(Laser().IsLaserEnabled());
    EXPECT_TRUE(Inventory().GetBackground()->ActiveSelf());
    EXPECT_EQ(ThePlayer().GetBuildingForBuild(), &preview);
    // From the new place the ray would find nothing, so the old deposit still being the target
    // proves that the ray did not run; the green preview follows from that.
    EXPECT_EQ(ThePlayer().GetSceneObjectForBuild(), &deposit) << "the building ray is paused";
    EXPECT_EQ(preview.model->GetMaterial()->color, green);

    // The release has to be taken in while the window blocks the actions; if it were dropped, the
    // player would walk off as soon as the window closed.
    LetGo();
    Step(3);
    UI::UIManager::HideWindow<UI::Windows::InventoryWindow>();
    Step();
    EXPECT_TRUE(Controls().IsActive());
    EXPECT_EQ(ThePlayer().GetSceneObjectForBuild(), nullptr) << "the building ray runs again";
    // The ray now finds nothing from the new place, so the same preview turns red in the first
    // frame after closing.
    EXPECT_EQ(preview.model->GetMaterial()->color, red);
    const glm::vec3 after = Feet();
    Step(10);
    EXPECT_NEAR(glm::distance(Feet(), after), 0.0f, 1e-3f) << "let go while the window was open: it stands";
}

TEST_P(InputControllerLayoutTest, TheBuildButtonsReachThePlacer) {
    BootStanding(IsMobile());
    Engine::BuildingPlacer& placer = *Engine::BuildingPlacer::Instance(runtime);
    UI::InputWindow& panel = Panel();
    // The scene keeps these buttons hidden; shown here to be pressed as a person would.
    for (Engine::UI::Button* button :
         {panel.rotateButton.Get(), panel.confirmButton.Get(), panel.cancelBuildButton.Get()}) {
        button->GetGameObject().SetActive(true);
    }
    auto click = [&](Engine::UI::Button& button) {
        pilot->Click(button);
        Step();
    };

    // A plain object stands in for a building: the placer takes whatever it is given, so the
    // buttons can be tested without an inventory or a deposit.
    Engine::GameObject& part = runtime.CreateObject("Part");
    placer.SetPreview(&part);
    click(*panel.rotateButton);
    // One click is a quarter turn, which brings the part's forward axis onto +X.
    Testing::ExpectNear(part.GetTransform().Forward(), {1.0f, 0.0f, 0.0f});

    placer.ChangeMode(Engine::BuildingPlacer::Mode::Place, false);
    click(*panel.confirmButton);
    EXPECT_EQ(placer.GetPreview(), nullptr) << "placed";
    // Confirming lets go of the preview but leaves the object in the scene; both checks are needed
    // to tell placing from deleting.
    EXPECT_NE(runtime.Find("Part"), nullptr);

    placer.ChangeMode(Engine::BuildingPlacer::Mode::Edit, false);
    // The part that was just placed is picked up again. It is given after the change of mode, so
    // that the cancel button finds both the mode and a preview to clear.
    placer.SetPreview(&part);
    click(*panel.cancelBuildButton);
    EXPECT_EQ(placer.GetMode(), Engine::BuildingPlacer::Mode::None);
    // The part is looked up by name, because the reference to it must not be used once cancelling
    // has destroyed the object.
    EXPECT_EQ(runtime.Find("Part"), nullptr) << "the cleared preview is gone";
}

// The keys of a window's own controls act while it is open, as its buttons take clicks: the close button's
// and the quick bar's slots.
TEST_F(InputControllerTest, AnOpenInventoryClosesWithRAndEscapeAndGivesWayToTheQuickBar) {
    StartFrom(oneToPlace);
    BootStanding(false);
    Listen();
    // A null choice means that the key just closes the window; otherwise it is the journal line
    // that has to follow the closing.
    struct Case {
        int key;
        const char* choice;
    };
    for (const Case& c :
         {Case{'r', nullptr}, Case{Engine::KeyCode::Escape, nullptr}, Case{'1', "select FactoryIron"}}) {
        journal.clear();
        // Each round opens the inventory with R and ends with it closed, so the next round starts
        // alike; in the first one the same key opens and closes it.
        Tap('r');
        ASSERT_TRUE(Inventory().IsShown());
        ASSERT_FALSE(Keys().WantsMouseLook()) << "the cursor is free for the window";
        Tap(c.key);
        EXPECT_FALSE(Inventory().IsShown()) << "key " << c.key;
        EXPECT_TRUE(Keys().WantsMouseLook()) << "the mouse looks around again";
        // For key 1 the order matters: the inventory closes first and the building is chosen after
        // it, within the same tap.
        std::vector<std::string> expected{"window open", "window closed"};
        if (c.choice != nullptr) {
            expected.push_back(c.choice);
        }
        EXPECT_EQ(journal, expected) << "key " << c.key;
    }
}

TEST_F(InputControllerTest, TheLeftButtonLetGoWhileAWindowIsOpenSwitchesTheLaserOff) {
    BootStanding(false);
    // The button is held from here through the opening of the window, so the press belongs to the
    // game and its release arrives while the window is up.
    pilot->PressMouse();
    Step();
    ASSERT_TRUE(Laser().IsLaserEnabled());
    Tap('r');
    ASSERT_TRUE(Inventory().IsShown());
    pilot->ReleaseMouse();
    Step();
    EXPECT_FALSE(Laser().IsLaserEnabled()) << "let go behind the window";
    Tap('r');
    ASSERT_FALSE(Inventory().IsShown());
    // Some frames run after closing, because a button remembered as held would light the laser
    // again only once the panel takes input.
    Step(5);
    EXPECT_FALSE(Laser().IsLaserEnabled()) << "and still off once it closed";
}

// The names replace the default numbering, so a failure tells which layout it was; they may hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, InputControllerLayoutTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Desktop"; });

}  // namespace
