// Class identity: dotted full names from namespaces, and identity of the most-derived class.
#include <gmock/gmock.h>

#include <string>
#include <unordered_map>

#include "engine/core/ClassId.h"
#include "engine/core/Component.h"

// Outside every namespace on purpose: it must print bare.
class ClassIdProbeOutside final : public Engine::Component {};

namespace Workshop::Machines {

// Left open to derivation so that the tests can view a HydraulicPress through a Press reference.
class Press : public Engine::Component {};
class HydraulicPress final : public Press {};

}  // namespace Workshop::Machines

namespace {

using Workshop::Machines::HydraulicPress;
using Workshop::Machines::Press;

// The C++ separator "::" turns into a point at each level, and a class outside all namespaces gets
// no leading point.
TEST(ClassIdTest, FullNameJoinsNamespacesWithPoints) {
    EXPECT_EQ(Engine::ClassId::Of<Press>().FullName(), "Workshop.Machines.Press");
    EXPECT_EQ(Engine::ClassId::Of<HydraulicPress>().FullName(), "Workshop.Machines.HydraulicPress");
    EXPECT_EQ(Engine::ClassId::Of<ClassIdProbeOutside>().FullName(), "ClassIdProbeOutside");
    EXPECT_EQ(Engine::ClassId::Of<Engine::Component>().FullName(), "Engine.Component");
}

// GetClass answers for the object and not for the reference it is called through, so both base
// references give HydraulicPress.
TEST(ClassIdTest, ObjectsAreKnownByTheirMostDerivedClass) {
    HydraulicPress hydraulic;
    const Press& asBase = hydraulic;
    const Engine::Object& asObject = hydraulic;

    EXPECT_EQ(asBase.GetClass(), Engine::ClassId::Of<HydraulicPress>());
    EXPECT_EQ(asObject.GetClass().FullName(), "Workshop.Machines.HydraulicPress");
    // Identity is exact: a derived object doesn't compare equal to its base class, so this
    // comparison can't serve as an "is a" test.
    EXPECT_FALSE(asBase.GetClass() == Engine::ClassId::Of<Press>());
}

// Using ClassId as a map key needs its hash and equality to agree between ids from Of and ids from
// GetClass.
TEST(ClassIdTest, LookupsByClassFindTheMostDerivedEntry) {
    const std::unordered_map<Engine::ClassId, std::string> labels = {
        {Engine::ClassId::Of<Press>(), "press"},
        {Engine::ClassId::Of<HydraulicPress>(), "hydraulic"},
    };
    Press plain;
    HydraulicPress hydraulic;
    const Press& hydraulicAsBase = hydraulic;

    EXPECT_EQ(labels.at(plain.GetClass()), "press");
    EXPECT_EQ(labels.at(hydraulicAsBase.GetClass()), "hydraulic");
    // A class that was not entered is simply absent.
    EXPECT_FALSE(labels.contains(ClassIdProbeOutside().GetClass()));
}

}  // namespace
