// Quest records: designer data, one kind of goal each; the chain works on copies made when a quest starts.
#pragma once

#include <memory>

#include "game/core/Types.h"

namespace QuestSystem {

// Describes each quest goal as plain fields plus a kind tag that the concrete class's constructor
// sets. The tag tells which subclass stands behind a Quest pointer, and Copy gives the caller a
// separately owned duplicate. Each subclass's copy constructor delegates to its ordinary
// constructor, so only the goal fields carry over and the tag is set afresh.
class Quest {
public:
    virtual ~Quest() = default;
    // The working copy the chain plays; the copy's kind is its class's, whatever the source held.
    virtual std::unique_ptr<Quest> Copy() const = 0;

    ::TypeQuest TypeQuest;

protected:
    explicit Quest(::TypeQuest typeQuest) : TypeQuest(typeQuest) {}
};

class MineQuest final : public Quest {
public:
    MineQuest(::TypeResource typeResource, int needCount)
        : Quest(::TypeQuest::MineResource), TypeResource(typeResource), NeedCount(needCount) {}
    // TypeQuest is a public field and may have been overwritten: a source whose tag now says
    // BuildQuest still yields a copy tagged MineResource, with the same resource and count.
    MineQuest(const MineQuest& other) : MineQuest(other.TypeResource, other.NeedCount) {}
    std::unique_ptr<Quest> Copy() const override { return std::make_unique<MineQuest>(*this); }

    ::TypeResource TypeResource;
    int NeedCount;
};

class CraftQuest final : public Quest {
public:
    explicit CraftQuest(::TypeBuilding typeBuilding)
        : Quest(::TypeQuest::CraftQuest), TypeBuilding(typeBuilding) {}
    CraftQuest(const CraftQuest& other) : CraftQuest(other.TypeBuilding) {}
    std::unique_ptr<Quest> Copy() const override { return std::make_unique<CraftQuest>(*this); }

    ::TypeBuilding TypeBuilding;
};

class BuildQuest final : public Quest {
public:
    explicit BuildQuest(::TypeBuilding typeBuilding)
        : Quest(::TypeQuest::BuildQuest), TypeBuilding(typeBuilding) {}
    BuildQuest(const BuildQuest& other) : BuildQuest(other.TypeBuilding) {}
    std::unique_ptr<Quest> Copy() const override { return std::make_unique<BuildQuest>(*this); }

    ::TypeBuilding TypeBuilding;
};

class ConvertQuest final : public Quest {
public:
    // Both arguments have the same type, so swapping them would compile unnoticed: the resource
    // used up comes first, the one produced second.
    ConvertQuest(TypeResource consumableResource, TypeResource completeResource)
        : Quest(::TypeQuest::ConvertResource),
          ConsumableResource(consumableResource),
          CompleteResource(completeResource) {}
    ConvertQuest(const ConvertQuest& other)
        : ConvertQuest(other.ConsumableResource, other.CompleteResource) {}
    std::unique_ptr<Quest> Copy() const override { return std::make_unique<ConvertQuest>(*this); }

    TypeResource ConsumableResource;
    TypeResource CompleteResource;
};

class GetResourceFromFactoryQuest final : public Quest {
public:
    GetResourceFromFactoryQuest() : Quest(::TypeQuest::GetResourceFromFactoryIron) {}
    // The source is ignored because this kind has no goal fields; a field added later must be
    // passed on here to reach the copy.
    GetResourceFromFactoryQuest(const GetResourceFromFactoryQuest&) : GetResourceFromFactoryQuest() {}
    std::unique_ptr<Quest> Copy() const override {
        return std::make_unique<GetResourceFromFactoryQuest>(*this);
    }
};

}  // namespace QuestSystem
