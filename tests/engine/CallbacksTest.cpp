// Callback lists: the set fixed at the raise, join order, listener identity and dead targets.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;
using Calls = std::vector<std::string>;

// Raises a callback list and compares the lines its listeners wrote, in order, with the expected
// ones. Probes, components and plain functions write to one shared vector, so the comparison shows
// who was called, with what value and in which order. The first fixture needs no runtime; the
// second has one, because its listeners are components that can be destroyed and its failures are
// read from the log.
struct Probe {
    std::string name;
    Calls* calls;
    void OnValue(int value) { calls->push_back(name + " " + std::to_string(value)); }
    void OnOther(int value) { calls->push_back(name + " other " + std::to_string(value)); }
};

// A listener that the runtime owns and can destroy while it is still joined, which a Probe on the
// test's stack cannot show.
class Hearer final : public Engine::Component {
public:
    explicit Hearer(Calls& calls) : calls(&calls) {}
    void OnValue(int value) { calls->push_back("hearer " + std::to_string(value)); }
    void Fail(int) { throw std::runtime_error("no window"); }

private:
    Calls* calls;
};

class CallbacksTest : public testing::Test {
protected:
    Engine::Callbacks<int> list;
    Calls calls;
    Probe a{"a", &calls};
    Probe b{"b", &calls};
    Probe c{"c", &calls};
};

TEST_F(CallbacksTest, ChangesDuringARaiseCountFromTheNextRaise) {
    // Joins the late listener and leaves itself on its first call.
    struct Swapper {
        Engine::Callbacks<int>* list;
        Probe* late;
        Calls* calls;
        void OnValue(int value) {
            calls->push_back("swapper " + std::to_string(value));
            // Both changes are made while the list is being raised. The raise goes on with the
            // listeners it began with, so b still hears 1 and c does not; at the next raise c
            // comes last, as the latest to join.
            list->Leave(*this, &Swapper::OnValue);
            list->Join(*late, &Probe::OnValue);
        }
    } swapper{&list, &c, &calls};
    list.Join(a, &Probe::OnValue);
    list.Join(swapper, &Swapper::OnValue);
    list.Join(b, &Probe::OnValue);

    list.Raise(1);
    EXPECT_THAT(calls, ElementsAre("a 1", "swapper 1", "b 1"));
    calls.clear();
    list.Raise(2);
    EXPECT_THAT(calls, ElementsAre("a 2", "b 2", "c 2"));
}

TEST_F(CallbacksTest, AListenerLeftByAnEarlierOneIsStillCalledInThatRaise) {
    struct Remover {
        Engine::Callbacks<int>* list;
        Probe* victim;
        void OnValue(int) { list->Leave(*victim, &Probe::OnValue); }
    } remover{&list, &b};
    list.Join(remover, &Remover::OnValue);
    list.Join(b, &Probe::OnValue);

    list.Raise(1);
    // In this raise the remover asks again for b to leave, though it has already left; leaving
    // twice does no harm.
    list.Raise(2);
    EXPECT_THAT(calls, ElementsAre("b 1"));
}

TEST_F(CallbacksTest, CallOrderIsJoinOrderWhateverTheKindOfListener) {
    list.Join(c, &Probe::OnValue);
    list.Join([this](int value) { calls.push_back("function " + std::to_string(value)); });
    list.Join(a, &Probe::OnValue);
    // Joins the other operation, so that the recorded text also shows which of b's two operations
    // was called.
    list.Join(b, &Probe::OnOther);

    list.Raise(7);
    EXPECT_THAT(calls, ElementsAre("c 7", "function 7", "a 7", "b other 7"));
}

TEST_F(CallbacksTest, SameOperationOnTheSameObjectIsTheSameListener) {
    list.Join(a, &Probe::OnValue);
    // Bind makes a new listener each time; it equals the joined one only if both the object and
    // the operation are the same. The two checks below change one of them each.
    EXPECT_TRUE(list.Contains(Engine::Listener<int>::Bind(a, &Probe::OnValue)));
    EXPECT_FALSE(list.Contains(Engine::Listener<int>::Bind(a, &Probe::OnOther)));
    EXPECT_FALSE(list.Contains(Engine::Listener<int>::Bind(b, &Probe::OnValue)));

    // A fresh binding made elsewhere leaves the one joined here.
    list.Leave(Engine::Listener<int>::Bind(a, &Probe::OnValue));
    list.Raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(list.HasListeners());
}

TEST_F(CallbacksTest, SameOperationOnTwoObjectsIsTwoListeners) {
    list.Join(a, &Probe::OnValue);
    list.Join(b, &Probe::OnValue);
    list.Leave(a, &Probe::OnValue);

    list.Raise(3);
    EXPECT_THAT(calls, ElementsAre("b 3"));
}

TEST_F(CallbacksTest, LeaveUndoesOneJoining) {
    list.Join(a, &Probe::OnValue);
    list.Join(a, &Probe::OnValue);
    // Joining twice makes two entries, and leaving takes away one, so the raise calls a once and
    // not twice or never.
    list.Leave(a, &Probe::OnValue);

    list.Raise(4);
    EXPECT_THAT(calls, ElementsAre("a 4"));
}

TEST_F(CallbacksTest, PlainFunctionsAreEqualOnlyToTheirOwnCopies) {
    auto record = [this](int value) { calls.push_back("f " + std::to_string(value)); };
    // The listener that Join returns is the only handle by which this function can leave. Each
    // wrapping of the same lambda is a listener of its own, so leaving the first keeps the second
    // joined.
    const Engine::Listener<int> first = list.Join(record);
    list.Join(record);
    list.Leave(first);
    // Leaving an equal-looking but distinct function changes nothing.
    list.Leave(Engine::Listener<int>::Function(record));

    list.Raise(5);
    EXPECT_THAT(calls, ElementsAre("f 5"));
}

TEST_F(CallbacksTest, RaiseWithNoListenersCallsNobody) {
    list.Raise(1);
    list.Join(a, &Probe::OnValue);
    list.Leave(a, &Probe::OnValue);
    // b never joined; leaving must not take the count below zero.
    list.Leave(b, &Probe::OnValue);
    list.Raise(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(list.Count(), 0);
}

class CallbacksOnComponentsTest : public Testing::RuntimeTest {
protected:
    Engine::Callbacks<int> list;
    Calls calls;
};

TEST_F(CallbacksOnComponentsTest, ListenerOfADestroyedComponentIsSkipped) {
    Engine::GameObject& object = runtime.CreateObject("Ear");
    Hearer& hearer = object.AddComponent<Hearer>(calls);
    Probe after{"after", &calls};
    list.Join(hearer, &Hearer::OnValue);
    list.Join(after, &Probe::OnValue);
    list.Raise(1);

    // Destroy marks the component at once, but its memory stays until the next step. The raise
    // that follows falls in between and must already skip it.
    runtime.Destroy(object);
    list.Raise(2);
    // After the sweep the component's memory is gone too; the list must still not reach it.
    Step();
    list.Raise(3);
    EXPECT_THAT(calls, ElementsAre("hearer 1", "after 1", "after 2", "after 3"));
}

TEST_F(CallbacksOnComponentsTest, AFailingListenerIsReportedAndTheOthersStillHear) {
    Hearer& hearer = runtime.CreateObject("Ear").AddComponent<Hearer>(calls);
    Probe after{"after", &calls};
    // The two failing listeners join ahead of the probe, so "after 1" can be recorded only if the
    // raise carries on after each exception.
    list.Join(hearer, &Hearer::Fail);
    list.Join([](int) { throw std::runtime_error("no file"); });
    list.Join(after, &Probe::OnValue);
    list.Raise(1);
    EXPECT_THAT(calls, ElementsAre("after 1"));
    // The report names the component's type with its namespace, so renaming or moving Hearer
    // changes this text. A function has no such name and gets a general one.
    EXPECT_TRUE(log.Contains("(anonymous namespace).Hearer listener failed: no window"));
    EXPECT_TRUE(log.Contains("A function listener failed: no file"));
}

}  // namespace
