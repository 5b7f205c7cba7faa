#include "engine/core/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Frame times add up in floating point; an end that is this close counts as reached.
constexpr double timeEpsilon = 1e-9;
// The most loop cycles one step closes one by one, so a tween far shorter than the frame cannot stall it.
constexpr int maxCyclesClosed = 1000;

template <class Value>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<Value()> getter, std::function<void(Value)> setter, Value end, double duration)
        : Tween(duration), getter(std::move(getter)), setter(std::move(setter)), end(end) {}

protected:
    void Begin() override { start = getter(); }
    void Apply(double localTime) override {
        const float t =
            duration > 0.0 ? static_cast<float>(std::clamp(localTime / duration, 0.0, 1.0)) : 1.0f;
        setter(glm::mix(start, end, Evaluate(ease, t)));
    }

private:
    std::function<Value()> getter;
    std::function<void(Value)> setter;
    Value start{};
    Value end;
};

}  // namespace

// A timeline of child tweens and callbacks, played in order of their places.
class SequenceTween final : public Tween {
public:
    SequenceTween() : Tween(0.0) { ease = Ease::Linear; }

    void Place(double at, std::shared_ptr<Tween> tween) {
        lastStart = at;
        duration = std::max(duration, at + tween->Duration());
        items.push_back({at, std::move(tween), nullptr, false});
    }
    void PlaceCallback(std::function<void()> callback) {
        items.push_back({duration, nullptr, std::move(callback), false});
    }
    void Extend(double seconds) { duration += seconds; }
    double LastStart() const { return lastStart; }

protected:
    void Apply(double localTime) override {
        // Callbacks may complete or kill this sequence; stop as soon as that happens.
        for (std::size_t i = 0; i < items.size() && !IsFinished(); ++i) {
            Item& item = items[i];
            if (localTime + timeEpsilon < item.at || item.done) {
                continue;
            }
            if (item.callback) {
                item.done = true;
                item.callback();
                continue;
            }
            Tween& child = *item.tween;
            if (!child.begun) {
                child.begun = true;
                child.Begin();
            }
            const double childTime = std::min(localTime - item.at, child.Duration());
            child.Apply(childTime);
            if (childTime + timeEpsilon >= child.Duration()) {
                item.done = true;
                if (child.onComplete) {
                    child.onComplete();
                }
            }
        }
    }
    void Restart() override {
        for (Item& item : items) {
            item.done = false;
        }
    }

private:
    struct Item {
        double at;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool done;
    };
    std::vector<Item> items;
    double lastStart = 0.0;
};

bool Tween::Advance(double dt) {
    if (!begun) {
        begun = true;
        Begin();
    }
    // A frame time that is no time at all (NaN, below zero) moves nothing.
    position += dt > 0.0 ? dt : 0.0;
    if (duration <= 0.0) {
        Apply(0.0);
        return true;
    }
    // Cycles that ended in this step, counted in floating point: a tween far shorter than the frame ends
    // more of them than any integer holds.
    const double ended = std::floor((position + timeEpsilon) / duration);
    if (loops >= 0 && static_cast<double>(cycle) + ended >= static_cast<double>(loops)) {
        return true;
    }
    if (ended >= 1.0) {
        // Close each cycle that ended before starting the next, so no callback in it is skipped; past a
        // bound, the cycles left only turn a yoyo round.
        const int closing = ended < maxCyclesClosed ? static_cast<int>(ended) : maxCyclesClosed;
        for (int i = 0; i < closing; ++i) {
            PassCycles(1.0);
            Apply(loopType == LoopType::Yoyo && cycle % 2 == 0 ? 0.0 : duration);
            Restart();
        }
        PassCycles(ended - closing);
        position -= ended * duration;
        // An end reached within the tolerance leaves a hair below zero; a vast count leaves rounding.
        if (!(position >= 0.0)) {
            position = 0.0;
        } else if (position >= duration) {
            position = std::fmod(position, duration);
        }
    }
    double local = std::min(position, duration);
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) {
        local = duration - local;
    }
    Apply(local);
    return false;
}

void Tween::PassCycles(double count) {
    // Only endless loops pass more cycles than an int holds, and they need only the direction.
    if (loops >= 0) {
        cycle += static_cast<int>(count);
    } else if (std::isfinite(count)) {
        cycle = (cycle + static_cast<int>(std::fmod(count, 2.0))) % 2;
    }
}

void Tween::Finish(bool runCallbacks) {
    if (finished) {
        return;
    }
    if (runCallbacks) {
        const bool endsBackward = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        Apply(endsBackward ? 0.0 : duration);
    }
    finished = true;
    if (runCallbacks && onComplete) {
        onComplete();
    }
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto locked = tween.lock()) {
        locked->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto locked = tween.lock()) {
        locked->loops = loops;
        locked->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto locked = tween.lock()) {
        locked->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& owner) {
    if (auto locked = tween.lock()) {
        locked->linked = true;
        locked->link = Ref<const Object>(owner);
    }
    return *this;
}

bool TweenHandle::IsActive() const {
    auto locked = tween.lock();
    return locked && !locked->finished;
}

void TweenHandle::Complete() {
    if (auto locked = tween.lock()) {
        if (!locked->begun) {
            locked->begun = true;
            locked->Begin();
        }
        locked->Finish(true);
    }
}

void TweenHandle::Kill() {
    if (auto locked = tween.lock()) {
        locked->Finish(false);
    }
}

SequenceHandle::SequenceHandle(std::weak_ptr<SequenceTween> sequence, Tweens& runner)
    : TweenHandle(std::weak_ptr<Tween>(sequence.lock())), sequence(std::move(sequence)), runner(&runner) {}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    auto locked = sequence.lock();
    if (auto child = runner->TakeOver(tween); locked && child) {
        locked->Place(locked->Duration(), std::move(child));
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    auto locked = sequence.lock();
    if (auto child = runner->TakeOver(tween); locked && child) {
        locked->Place(locked->LastStart(), std::move(child));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(double seconds) {
    if (auto locked = sequence.lock()) {
        locked->Extend(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto locked = sequence.lock()) {
        locked->PlaceCallback(std::move(callback));
    }
    return *this;
}

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
    tween->createdFrame = frame;
    tweens.push_back(tween);
    return TweenHandle(tween);
}

std::shared_ptr<Tween> Tweens::TakeOver(const TweenHandle& handle) {
    std::shared_ptr<Tween> tween = handle.tween.lock();
    auto found = std::find(tweens.begin(), tweens.end(), tween);
    if (!tween || found == tweens.end()) {
        return nullptr;
    }
    // The runner no longer drives it; the sequence does. A null slot is swept after the pass.
    *found = nullptr;
    return tween;
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       double duration) {
    return Add(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       glm::vec3 end, double duration) {
    return Add(std::make_shared<ValueTween<glm::vec3>>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::MoveLocal(Transform& transform, glm::vec3 end, double duration) {
    Ref<GameObject> owner(transform.GetGameObject());
    return To([owner] { return owner ? owner->GetTransform().GetLocalPosition() : glm::vec3(0.0f); },
              [owner](glm::vec3 value) {
                  if (owner) {
                      owner->GetTransform().SetLocalPosition(value);
                  }
              },
              end, duration)
        .SetLink(transform.GetGameObject());
}

SequenceHandle Tweens::Sequence() {
    auto sequence = std::make_shared<SequenceTween>();
    Add(sequence);
    return SequenceHandle(sequence, *this);
}

TweenHandle Tweens::DelayedCall(double delay, std::function<void()> callback) {
    SequenceHandle sequence = Sequence();
    sequence.AppendInterval(delay);
    sequence.OnComplete(std::move(callback));
    return sequence;
}

void Tweens::Advance(double dt) {
    // Tweens made during the pass (by callbacks) are appended and wait for the next frame.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens[i];
        if (!tween || tween->finished || tween->createdFrame >= frame) {
            continue;
        }
        if (tween->LinkLost()) {
            tween->Finish(false);
            continue;
        }
        // A failing callback ends its own tween and is reported; the frame and the other tweens go on.
        try {
            if (tween->Advance(dt)) {
                tween->Finish(true);
            }
        } catch (const std::exception& error) {
            Log::Error(std::string("A tween's callback failed: ") + error.what());
            tween->finished = true;
        }
    }
    std::erase_if(tweens, [](const std::shared_ptr<Tween>& tween) { return !tween || tween->finished; });
}

int Tweens::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [](const auto& tween) { return tween && !tween->finished; }));
}

void Tweens::KillAll() {
    for (auto& tween : tweens) {
        if (tween) {
            tween->Finish(false);
        }
    }
}

}  // namespace Engine
