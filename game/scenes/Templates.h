// The templates of the player, the factory and a deposit, and the level's deposits and converter box built
// the same way.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ResourceMine.h"
#include "game/scenes/LevelContent.h"

namespace Scenes {

Engine::Template MakePlayerTemplate(const TemplateValues& values);
Engine::Template MakeFactoryTemplate(const TemplateValues& values);
Engine::Template MakeGearsDepositTemplate(const TemplateValues& values);

// Gives `root` a deposit: its mine, collider, a cluster of rocks and the ore's crystals as its children,
// the outline over them and the factory spot (a world position).
Entities::ResourceSystem::ResourceMine& DressDeposit(Engine::GameObject& root, const DepositData& deposit,
                                                     const TemplateValues& values);

// Gives `root` the converter station: its box with its recipe, animator, the walls and the lid that opens
// with the animator's "Open", the resource object inside (its collider off until the box opens), the output
// spot and the display with its row of step marks.
Entities::Converters::ConverterBox& DressConverterBox(Engine::GameObject& root, const ConverterData& data,
                                                      const TemplateValues& values);

}  // namespace Scenes
