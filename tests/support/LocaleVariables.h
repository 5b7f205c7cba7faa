// Test support: sets the locale variables the system language is read from, and puts them back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Sets the three locale variables for one test and puts back what the shell had.
class LocaleVariables {
public:
    LocaleVariables() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleVariables() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            Put(names[i], saved[i] ? saved[i]->c_str() : nullptr);
        }
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

    // nullptr unsets the variable.
    void Set(const char* lcAll, const char* lcMessages, const char* lang) {
        Put("LC_ALL", lcAll);
        Put("LC_MESSAGES", lcMessages);
        Put("LANG", lang);
    }

private:
    static void Put(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    static constexpr const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

}  // namespace Testing
