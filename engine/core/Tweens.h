// The tween library: value tweens, local moves, fades, sequences with intervals and callbacks, loops.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ease.h"
#include "engine/core/Object.h"

namespace Engine {

class Transform;

enum class LoopType { Restart, Yoyo };

// One tween; the runner owns it until it completes or is killed.
class Tween {
public:
    virtual ~Tween() = default;

    double Duration() const { return duration; }
    bool IsFinished() const { return finished; }

protected:
    explicit Tween(double duration) : duration(duration) {}

    // Captures start values the first time the tween plays.
    virtual void Begin() {}
    // Puts the target where the tween is `localTime` seconds into one cycle.
    virtual void Apply(double localTime) = 0;
    // A new loop cycle begins.
    virtual void Restart() {}

    double duration;
    Ease ease = Ease::OutQuad;

private:
    friend class Tweens;
    friend class TweenHandle;
    friend class SequenceTween;

    // Moves the tween on; true when it has run its course. Defined for every duration and frame time.
    bool Advance(double dt);
    void PassCycles(double count);
    void Finish(bool runCallbacks);
    bool LinkLost() const { return linked && !link; }

    // Seconds into the current cycle.
    double position = 0.0;
    int loops = 1;  // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    // Cycles passed; for endless loops only whether that is odd, which is all a yoyo needs.
    int cycle = 0;
    bool begun = false;
    bool finished = false;
    bool linked = false;
    Ref<const Object> link;
    long long createdFrame = 0;
    std::function<void()> onComplete;
};

// A weak handle to a tween: it reads as inactive once the tween has completed or been killed.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnComplete(std::function<void()> callback);
    // The tween dies quietly when this object is destroyed.
    TweenHandle& SetLink(const Object& owner);

    bool IsActive() const;
    // Jumps to the end state and runs the completion callbacks.
    void Complete();
    // Stops where it stands, without callbacks.
    void Kill();

private:
    friend class Tweens;
    std::weak_ptr<Tween> tween;
};

class SequenceTween;

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle(std::weak_ptr<SequenceTween> sequence, class Tweens& runner);

    // Places a tween at the end of the sequence; the sequence takes it over from the runner.
    SequenceHandle& Append(const TweenHandle& tween);
    // Plays a tween at the same time as the one appended last.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& AppendInterval(double seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);

private:
    std::weak_ptr<SequenceTween> sequence;
    Tweens* runner;
};

class Tweens {
public:
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   double duration);
    TweenHandle To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                   double duration);
    TweenHandle MoveLocal(Transform& transform, glm::vec3 end, double duration);

    // Fades anything with GetAlpha/SetAlpha (images, canvas groups).
    template <class T>
    TweenHandle Fade(T& target, float alpha, double duration) {
        Ref<T> ref(target);
        return To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                  [ref](float value) {
                      if (ref) {
                          ref->SetAlpha(value);
                      }
                  },
                  alpha, duration)
            .SetLink(target);
    }

    // Tweens anything with GetValue/SetValue (sliders).
    template <class T>
    TweenHandle Value(T& target, float value, double duration) {
        Ref<T> ref(target);
        return To([ref] { return ref ? ref->GetValue() : 0.0f; },
                  [ref](float next) {
                      if (ref) {
                          ref->SetValue(next);
                      }
                  },
                  value, duration)
            .SetLink(target);
    }

    SequenceHandle Sequence();
    // A one-shot interval that calls back after `delay` seconds of game time.
    TweenHandle DelayedCall(double delay, std::function<void()> callback);

    // Tells the runner which frame has begun; tweens made during a frame first move in the next one.
    void BeginFrame(long long currentFrame) { frame = currentFrame; }
    // The tween pass of the current frame.
    void Advance(double dt);
    int ActiveCount() const;
    void KillAll();

private:
    friend class SequenceHandle;

    TweenHandle Add(std::shared_ptr<Tween> tween);
    std::shared_ptr<Tween> TakeOver(const TweenHandle& handle);

    std::vector<std::shared_ptr<Tween>> tweens;
    long long frame = 0;
};

}  // namespace Engine
