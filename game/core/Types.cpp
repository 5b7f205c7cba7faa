/*
 * Turns enum values into text through tables indexed by the integer value, so each table must keep
 * the order of its enum.
 */
#include "game/core/Types.h"

namespace {

// A value outside the list (from a hand-edited save, say) prints as its number.
template <class Enum, std::size_t N>
std::string Named(Enum value, const char* const (&names)[N]) {
    const auto index = static_cast<int>(value);
    // N is the table's length: with the three resource names, 1 gives "Iron", while 3 and -1 give
    // "3" and "-1".
    return index >= 0 && index < static_cast<int>(N) ? names[index] : std::to_string(index);
}

}  // namespace

std::string NameOf(TypeResource value) {
    static const char* const names[] = {"Stone", "Iron", "Gears"};
    return Named(value, names);
}

std::string NameOf(TypeBuilding value) {
    static const char* const names[] = {"FactoryIron"};
    return Named(value, names);
}

std::string NameOf(TypeLanguage value) {
    static const char* const names[] = {"RU", "EN"};
    return Named(value, names);
}

std::string NameOf(TypeAnimation value) {
    static const char* const names[] = {"Idle", "Run", "Attack", "Take", "Mine"};
    return Named(value, names);
}

std::string NameOf(TypeQuest value) {
    // A kind added to the enum but not here would print as its number.
    static const char* const names[] = {"MineResource", "CraftQuest", "BuildQuest", "ConvertResource",
                                        "GetResourceFromFactoryIron"};
    return Named(value, names);
}
