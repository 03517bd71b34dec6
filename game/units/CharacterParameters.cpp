#include "game/units/CharacterParameters.h"

#include "game/units/CharacterTemplates.h"

namespace hideaway {

std::vector<CharacterParameters> MakeCharacterParameters(const CharacterCatalogue& catalogue) {
    std::vector<CharacterParameters> list;
    list.reserve(catalogue.Skins().size());
    for (const CharacterSkin& skin : catalogue.Skins()) {
        CharacterParameters p;
        p.characterName = skin.name;
        p.characterParametrName = skin.analyticsId.empty() ? skin.name : skin.analyticsId;
        p.cost = skin.cost;
        p.dummy = CharacterTemplates::MakeDummyPrefab(skin);
        p.hunter = CharacterTemplates::MakeHunterPrefab(skin);
        p.look = skin;
        list.push_back(std::move(p));
    }
    return list;
}

}  // namespace hideaway
