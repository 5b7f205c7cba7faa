/*
 * Turns a run-time type into a readable dotted name: the C++ ABI demangles it, each "::" becomes a
 * point, and the result is cached per type for later calls.
 */
#include "engine/core/ClassId.h"

#include <cxxabi.h>  // Required for: abi::__cxa_demangle

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Engine {
namespace {

std::string DottedName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // On a failed demangle the buffer holds no name, so the mangled text is used.
    std::string name = status == 0 ? demangled.get() : mangled;
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace

const std::string& ClassId::FullName() const {
    static std::unordered_map<std::type_index, std::string> names;
    auto found = names.find(index);
    if (found == names.end()) {
        // The returned reference outlives later insertions, since a rehash does not move the map's
        // elements.
        found = names.emplace(index, DottedName(index.name())).first;
    }
    return found->second;
}

}  // namespace Engine
