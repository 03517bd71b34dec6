/*
 * Joins each skin of the catalogue with its shop entry and its two templates, in catalogue order,
 * so that a position in the list equals the skin's index.
 */
#include "game/units/CharacterParameters.h"

#include "game/units/CharacterTemplates.h"

namespace hideaway {

std::vector<CharacterParameters> MakeCharacterParameters(const CharacterCatalogue& catalogue) {
    std::vector<CharacterParameters> list;
    list.reserve(catalogue.Skins().size());
    for (size_t i = 0; i < catalogue.Skins().size(); ++i) {
        const CharacterSkin& skin = catalogue.Skins()[i];
        const CharacterShopEntry shop = catalogue.ShopEntry(i);
        CharacterParameters p;
        p.characterName = skin.name;
        p.characterParametrName = shop.analyticsId;
        p.cost = shop.cost;
        // Both templates capture their own copy of the skin and do not depend on the catalogue's
        // lifetime.
        p.dummy = CharacterTemplates::MakeDummyPrefab(skin);
        p.hunter = CharacterTemplates::MakeHunterPrefab(skin);
        p.look = skin;
        list.push_back(std::move(p));
    }
    return list;
}

}  // namespace hideaway
