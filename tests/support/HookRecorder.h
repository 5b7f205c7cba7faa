// A recording component: its hooks go into one shared journal, so order faults show in one assertion.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Testing {

class HookRecorder : public Engine::Component {
public:
    HookRecorder(std::string label, std::vector<std::string>& journal)
        : label(std::move(label)), journal(&journal) {}

    const std::string& Label() const { return label; }

protected:
    void Awake() override { Record("Awake"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(const std::string& hook) { journal->push_back(label + "." + hook); }
    std::vector<std::string>& Journal() const { return *journal; }

private:
    std::string label;
    std::vector<std::string>* journal;
};

}  // namespace Testing
