// The game's shared enumerations; their integer values are stored in the save file.
#pragma once

#include <string>

enum class TypeResource { Stone = 0, Iron = 1, Gears = 2, Count };
static_assert(static_cast<int>(TypeResource::Count) == 3);

enum class TypeBuilding { FactoryIron = 0, Count };
static_assert(static_cast<int>(TypeBuilding::Count) == 1);

enum class TypeQuest {
    MineResource = 0,
    CraftQuest = 1,
    BuildQuest = 2,
    ConvertResource = 3,
    GetResourceFromFactoryIron = 4
};

enum class TypeLanguage { RU = 0, EN = 1, Count };
static_assert(static_cast<int>(TypeLanguage::Count) == 2);

enum class TypeScene { Main = 0, Game = 1 };

// The first three are the designers' kinds; the others answer the player's actions.
enum class TypeSound {
    ButtonClick = 0,
    CompleteConvert = 1,
    HitPick = 2,
    LaserStart,
    LaserStop,
    Craft,
    Placed,
    Collected,
    FactoryFull,
    QuestComplete,
    WindowOpen,
    WindowClose,
    Refused,
    Count
};
static_assert(static_cast<int>(TypeSound::Count) == 13);

enum class TypeMusic { Simple = 0, Fight = 1, MainMenu = 2, None = 3 };

enum class TypeAnimation { Idle = 0, Run = 1, Attack = 2, Take = 3, Mine = 4 };

// The value names, which messages print and localization uses as keys.
std::string NameOf(TypeResource value);
std::string NameOf(TypeBuilding value);
std::string NameOf(TypeLanguage value);
// The animator trigger that shows the animation.
std::string NameOf(TypeAnimation value);
std::string NameOf(TypeQuest value);
