#include "game/core/Types.h"

std::string_view NameOf(TypeResource value) {
    switch (value) {
        case TypeResource::Stone:
            return "Stone";
        case TypeResource::Iron:
            return "Iron";
        case TypeResource::Gears:
            return "Gears";
        case TypeResource::Count:
            break;
    }
    return "Unknown";
}

std::string_view NameOf(TypeBuilding value) {
    return value == TypeBuilding::FactoryIron ? "FactoryIron" : "Unknown";
}

std::string_view NameOf(TypeLanguage value) {
    switch (value) {
        case TypeLanguage::RU:
            return "RU";
        case TypeLanguage::EN:
            return "EN";
        case TypeLanguage::Count:
            break;
    }
    return "Unknown";
}
