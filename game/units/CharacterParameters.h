#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/units/CharacterCatalogue.h"

namespace hideaway {

// One skin as the shop sells it and the pools build it. The list position is the skin's index everywhere.
struct CharacterParameters {
    std::string characterName;          // price key, shown name, preview target
    std::string characterParametrName;  // the identifier sent with analytics events
    int cost = 100;                     // overwritten at start from the remote prices
    engine::Prefab dummy;
    engine::Prefab hunter;
    CharacterSkin look;  // what the previews draw

    const std::string& CharacterName() const { return characterName; }
    int Cost() const { return cost; }
    void SetCost(int value) { cost = value; }
};

// One entry per skin of the catalogue, in its order, with the skin's dummy and hunter templates.
std::vector<CharacterParameters> MakeCharacterParameters(const CharacterCatalogue& catalogue);

}  // namespace hideaway
