// A frame of pointer dispatch (a press, a few moves, a release) over an interface of about 500 widgets:
// a top bar, two sticks and overlapping windows with headers, slot grids and footers. And the widgets the
// interface draws in the world over 100 and 1,000 placed factories, put in drawing order: found from the
// runtime's list of drawn widgets, against the walk of every object the interface did before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawnWidgets.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/Factory.h"
#include "game/player/CreatorController.h"
#include "game/player/FactoriesController.h"
#include "game/scenes/Templates.h"
#include "game/services/LoadSaveManager.h"

namespace {

using namespace Engine::UI;

constexpr double frameTime = 1.0 / 60.0;
constexpr double frameBudgetSeconds = 1.0 / 60.0;

template <class T>
T& Add(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name, glm::vec2 size,
       glm::vec2 position = glm::vec2(0.0f)) {
    Engine::GameObject& object = runtime.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    T& widget = object.AddComponent<T>();
    widget.size = size;
    return widget;
}

// A button with an icon and a caption, as the game's slots and toolbar buttons are.
Button& AddButton(Engine::Runtime& runtime, Engine::GameObject& parent, glm::vec2 size) {
    Button& button = Add<Button>(runtime, parent, "Button", size);
    Add<Image>(runtime, button.GetGameObject(), "Icon", size * 0.6f).raycastTarget = false;
    Add<Text>(runtime, button.GetGameObject(), "Caption", {size.x, 20.0f}, {0.0f, -size.y * 0.4f});
    return button;
}

Button& AddWindow(Engine::Runtime& runtime, Engine::GameObject& canvas, glm::vec2 position) {
    Image& panel = Add<Image>(runtime, canvas, "Window", {700.0f, 600.0f}, position);
    Image& header = Add<Image>(runtime, panel.GetGameObject(), "Header", {0.0f, 60.0f});
    header.anchorMin = {0.0f, 1.0f};
    header.anchorMax = {1.0f, 1.0f};
    header.pivot = {0.5f, 1.0f};
    Add<Text>(runtime, header.GetGameObject(), "Title", {400.0f, 40.0f});
    Button& close = AddButton(runtime, header.GetGameObject(), {50.0f, 50.0f});
    close.anchorMin = close.anchorMax = {1.0f, 0.5f};
    close.pivot = {1.0f, 0.5f};
    Image& body = Add<Image>(runtime, panel.GetGameObject(), "Body", {-20.0f, -160.0f});
    body.anchorMin = {0.0f, 0.0f};
    body.anchorMax = {1.0f, 1.0f};
    auto& grid = body.GetGameObject().AddComponent<GridLayout>();
    grid.cellSize = {120.0f, 80.0f};
    grid.spacing = {10.0f, 10.0f};
    grid.columns = 5;
    Button* slot = nullptr;
    for (int i = 0; i < 20; ++i) {
        slot = &AddButton(runtime, body.GetGameObject(), {100.0f, 100.0f});
    }
    Image& footer = Add<Image>(runtime, panel.GetGameObject(), "Footer", {0.0f, 80.0f});
    footer.anchorMin = {0.0f, 0.0f};
    footer.anchorMax = {1.0f, 0.0f};
    footer.pivot = {0.5f, 0.0f};
    auto& row = footer.GetGameObject().AddComponent<RowLayout>();
    row.spacing = 20.0f;
    row.alignment = {0.5f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        AddButton(runtime, footer.GetGameObject(), {180.0f, 60.0f});
    }
    return *slot;
}

// Builds the interface and returns the slot that the pointer presses: in the topmost window.
Button& BuildInterface(Engine::Runtime& runtime) {
    Engine::GameObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Image& bar = Add<Image>(runtime, canvas, "TopBar", {0.0f, 100.0f});
    bar.anchorMin = {0.0f, 1.0f};
    bar.anchorMax = {1.0f, 1.0f};
    bar.pivot = {0.5f, 1.0f};
    bar.GetGameObject().AddComponent<RowLayout>().spacing = 10.0f;
    for (int i = 0; i < 8; ++i) {
        AddButton(runtime, bar.GetGameObject(), {90.0f, 90.0f});
    }
    for (const float x : {-700.0f, 700.0f}) {
        Joystick& stick = Add<Joystick>(runtime, canvas, "Stick", {240.0f, 240.0f}, {x, -300.0f});
        stick.handle = &Add<Image>(runtime, stick.GetGameObject(), "Handle", {100.0f, 100.0f});
    }
    Button* pressed = nullptr;
    for (int i = 0; i < 6; ++i) {
        pressed = &AddWindow(runtime, canvas, {-250.0f + 100.0f * i, 100.0f - 20.0f * i});
    }
    Add<Text>(runtime, canvas, "LogText", {1200.0f, 40.0f}, {0.0f, -480.0f});
    Add<Text>(runtime, canvas, "LogErrorText", {1200.0f, 40.0f}, {0.0f, -520.0f});
    return *pressed;
}

// Times each frame by hand so the share of the frame budget can be reported as a plain figure.
void RunFrames(benchmark::State& state, Engine::Runtime& runtime, const std::optional<glm::vec2>& press) {
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (press) {
            ScriptedPointer::Press(runtime, *press);
            for (int i = 1; i <= 3; ++i) {
                ScriptedPointer::Move(runtime, *press + glm::vec2(2.0f * static_cast<float>(i), 0.0f));
            }
            ScriptedPointer::Release(runtime, *press + glm::vec2(6.0f, 0.0f));
        }
        runtime.Step(frameTime);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["widgets"] = static_cast<double>(Pointer::DrawOrder(runtime).size());
    // 0.01 is 1% of a 60 Hz frame.
    state.counters["frame_budget_share"] =
        seconds / static_cast<double>(state.iterations()) / frameBudgetSeconds;
}

// A click on a slot of the topmost window: the search ends early.
void UiFrameClickingTopWindow(benchmark::State& state) {
    Engine::Runtime runtime;
    Button& slot = BuildInterface(runtime);
    long long clicks = 0;
    slot.onClick.Join([&clicks] { ++clicks; });
    runtime.Step(frameTime);
    RunFrames(state, runtime, slot.GetCanvasRect().Center());
    state.counters["clicks"] = static_cast<double>(clicks);
}
BENCHMARK(UiFrameClickingTopWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A press on the world beside the windows, as most presses on a phone are: every widget is looked at.
void UiFramePressingBesideTheWidgets(benchmark::State& state) {
    Engine::Runtime runtime;
    BuildInterface(runtime);
    runtime.Step(frameTime);
    RunFrames(state, runtime, glm::vec2(1850.0f, 600.0f));
}
BENCHMARK(UiFramePressingBesideTheWidgets)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same interface with no pointer events, for the share the dispatch itself takes.
void UiFrameWithoutPointerEvents(benchmark::State& state) {
    Engine::Runtime runtime;
    BuildInterface(runtime);
    runtime.Step(frameTime);
    RunFrames(state, runtime, std::nullopt);
}
BENCHMARK(UiFrameWithoutPointerEvents)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The shipped factory template placed on `count` deposits in rows, their gauges up.
class FactoryField {
public:
    explicit FactoryField(int count)
        : folder((std::filesystem::temp_directory_path() / "ironworks-bench-ui-factories").string()) {
        const Scenes::TemplateValues values = Scenes::LoadTemplateValues(IRONWORKS_CONTENT_DIR);
        runtime.CreateObject("LoadSaveManager").AddComponent<Core::LoadSaveManager>(folder);
        Core::LoadSaveManager::DeleteAllSave(false);
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
        creator.factoryTemplate = Scenes::MakeFactoryTemplate(values);
        Core::BoxControllers::InitControllers({&events, &resources, &creator, &factories});
        runtime.Step(frameTime);
        runtime.Step(frameTime);
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& object = runtime.CreateObject("Deposit");
            object.GetTransform().SetPosition(
                {static_cast<float>(i % 40) * 3.0f, 0.0f, static_cast<float>(i / 40) * 3.0f});
            Scenes::DepositData deposit{i, TypeResource::Iron, 1000, 1.0f, {}, {1.0f, 1.0f, 1.0f}, false, {}};
            auto& mine = Scenes::DressDeposit(object, deposit, values);
            // The box holds copies of the controllers it was given.
            auto* factory =
                Core::BoxControllers::GetController<Gameplay::CreatorController>()->CreateBuilding(
                    TypeBuilding::FactoryIron);
            factory->StartMine(mine, 0);
            // On its deposit, as the player places it, so the gauges stand apart.
            factory->GetGameObject().SetParent(&object);
            factory->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            Core::BoxControllers::GetController<Gameplay::FactoriesController>()->AddFactory(*factory);
        }
        // The gauges come up in the frame after the factories start.
        runtime.Step(frameTime);
        runtime.Step(frameTime);
    }
    FactoryField(const FactoryField&) = delete;
    FactoryField& operator=(const FactoryField&) = delete;
    ~FactoryField() { std::filesystem::remove_all(folder); }

    Engine::Runtime& Runtime() { return runtime; }

private:
    std::string folder;
    Engine::Runtime runtime;
    Core::EventsController events;
    Gameplay::ResourceController resources;
    Gameplay::CreatorController creator;
    Gameplay::FactoriesController factories;
};

struct Placed {
    float depth;
    const Widget* widget;
};

// As the walk placed a world widget: at the nearest object above it that is no widget, its distance from
// the eye.
Placed Place(const Widget& widget, glm::vec3 eye) {
    const Engine::GameObject* anchor = widget.GetGameObject().GetParent();
    while (anchor != nullptr && anchor->GetComponent<Widget>() != nullptr) {
        anchor = anchor->GetParent();
    }
    const Engine::Transform& transform = anchor != nullptr ? anchor->GetTransform() : widget.GetTransform();
    return {glm::distance(transform.GetPosition(), eye), &widget};
}

// The walk of every object the interface did each frame before the list: the shown images and texts of a
// tree, in its order.
void Survey(const Engine::GameObject& object, std::vector<const Widget*>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object.GetComponents()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        const bool drawn =
            dynamic_cast<const Image*>(widget) != nullptr || dynamic_cast<const Text*>(widget) != nullptr;
        if (drawn && widget->IsAlive() && widget->IsEnabled()) {
            out.push_back(widget);
        }
    }
    for (const Engine::GameObject* child : object.GetChildren()) {
        Survey(*child, out);
    }
}

// Off the field's diagonal, as a player stands: no two factories are exactly as far away.
constexpr glm::vec3 eye{-20.3f, 12.0f, -17.1f};

void RunOrdering(benchmark::State& state, FactoryField& field, const auto& order) {
    double seconds = 0.0;
    std::size_t widgets = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<Placed> placed = order(field.Runtime());
        benchmark::DoNotOptimize(placed.data());
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        widgets = placed.size();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["frame_budget_share"] =
        seconds / static_cast<double>(state.iterations()) / frameBudgetSeconds;
}

void WorldWidgetsFromTheList(benchmark::State& state) {
    FactoryField field(static_cast<int>(state.range(0)));
    RunOrdering(state, field, [](Engine::Runtime& runtime) {
        // As the interface orders them: the points they hang from, farthest first, then each one's widgets.
        struct Point {
            float depth;
            const DrawnWidgets::Hanging* hanging;
        };
        const std::vector<DrawnWidgets::Hanging> hangings = DrawnWidgets::Of(runtime).InWorldByPoint();
        std::vector<Point> points;
        for (const DrawnWidgets::Hanging& hanging : hangings) {
            points.push_back({glm::distance(hanging.point->GetTransform().GetPosition(), eye), &hanging});
        }
        DrawnWidgets::Order sceneOrder;
        std::sort(points.begin(), points.end(), [&sceneOrder](const Point& a, const Point& b) {
            return a.depth != b.depth ? a.depth > b.depth : sceneOrder(*a.hanging->point, *b.hanging->point);
        });
        std::vector<Placed> placed;
        for (const Point& point : points) {
            for (const DrawnWidgets::Hanging::Part& part : point.hanging->parts) {
                placed.push_back({point.depth, part.widget});
            }
        }
        return placed;
    });
}
BENCHMARK(WorldWidgetsFromTheList)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void WorldWidgetsByWalkingTheScene(benchmark::State& state) {
    FactoryField field(static_cast<int>(state.range(0)));
    RunOrdering(state, field, [](Engine::Runtime& runtime) {
        std::vector<const Widget*> widgets;
        for (const Engine::GameObject* root : runtime.Roots()) {
            if (root->GetComponent<Canvas>() == nullptr) {
                Survey(*root, widgets);
            }
        }
        std::vector<Placed> placed;
        for (const Widget* widget : widgets) {
            placed.push_back(Place(*widget, eye));
        }
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
        return placed;
    });
}
BENCHMARK(WorldWidgetsByWalkingTheScene)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
