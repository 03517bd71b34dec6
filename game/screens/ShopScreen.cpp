/*
 * Builds the skin shop and runs its browsing, buying and selecting. Create lays out the canvas and
 * hands its parts to the component; awake then makes a tile for each skin and hooks up the
 * buttons. A tile click comes back as a shared event carrying the skin's index, which becomes
 * currentIndex, the skin in view. The handlers change currentIndex or the shop and then call
 * Refresh, which repaints tiles, name and button from both. Ownership and selection are asked of
 * CharacterShop, not stored here.
 */
#include "game/screens/ShopScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundPlayer.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Money.h"
#include "game/events/ShopEvents.h"
#include "game/screens/OpenScreenButton.h"
#include "game/screens/ShopTexts.h"
#include "game/ui/CharacterPreviews.h"
#include "game/ui/MoneyCounter.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// Sets both the step between tiles and the height of the scrolling content. At 300 high, tiles
// leave 20 units above and below in the 340-unit list.
constexpr glm::vec2 TileSize{250.0f, 300.0f};
constexpr glm::vec4 UnlockedColor{0.27f, 0.30f, 0.50f, 0.95f};
constexpr glm::vec4 SelectedColor = theme::Yellow;

}  // namespace

// The index is the skin's place in the shop's list, and Click later sends it back, so it must
// match that order. The price is written only if priceText is already set.
void ShopCharacter::PopulateWith(const CharacterParameters& parameters, int index) {
    characterIndex = index;
    if (engine::Text* price = priceText.get()) price->setText(std::to_string(parameters.cost));
}

void ShopCharacter::SetBackground(bool selected) {
    if (engine::Image* background = backgroundImage.get())
        background->color = selected ? SelectedColor : UnlockedColor;
}

void ShopCharacter::SetLocked(bool locked) {
    if (engine::GameObject* lock = lockedImage.get()) lock->setActive(locked);
    if (engine::GameObject* tag = priceTag.get()) tag->setActive(locked);
}

// The tile does not know the screen: ShopScreen subscribes to this event in awake and answers in
// ClickTile.
void ShopCharacter::Click() {
    ShopEvents::CharacterClicked.raise(characterIndex);
}

ShopScreen& ShopScreen::Create(engine::Transform* parent) {
    using namespace theme;
    // Order 31 puts the shop over the HUD at 20 and the announcements at 25, while the popups at
    // 35 and 40 still cover it.
    engine::GameObject& root = ScreenCanvas("Shop Screen", parent, 31);
    engine::Transform& screen = root.transform();
    Panel("Shop Backdrop", screen, Box::Fill(), {0.12f, 0.14f, 0.28f, 1.0f}, 0.0f);

    engine::Button& back =
        Button("Back Button", screen, Box::At({0.0f, 1.0f}, {40.0f, -50.0f}, {250.0f, 110.0f}),
               ShopTexts::Back, Blue, BodySize);
    back.gameObject().addComponent<ToMenuFromShopButton>().button = engine::Ref<engine::Button>(back);
    SoundPlayer::PlayOnClick(back);
    Label("Shop Title", screen, Box::At({0.5f, 1.0f}, {0.0f, -105.0f}, {400.0f, 120.0f}), ShopTexts::Title,
          HeadingSize);

    engine::Image& coinPill = Panel(
        "Coin Counter", screen, Box::At({1.0f, 1.0f}, {-40.0f, -50.0f}, {330.0f, 110.0f}), PanelDark, 55.0f);
    coinPill.raycastTarget = false;
    Icon("Coin Icon", coinPill.transform(), Box::At({0.0f, 0.5f}, {14.0f, 0.0f}, {86.0f, 86.0f}), icon::Coin,
         Yellow);
    engine::Text& money = Label("Money Text", coinPill.transform(),
                                Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {50.0f, 0.0f}, {-120.0f, 0.0f}},
                                "0", ButtonSize - 8, Yellow);
    money.gameObject().addComponent<MoneyCounter>();

    // The skin in view, large, on a soft round stage; a drag turns it.
    engine::Image& stage =
        Panel("Preview Stage", screen, Box::At({0.5f, 0.5f}, {0.0f, 330.0f}, {620.0f, 620.0f}),
              {1.0f, 1.0f, 1.0f, 0.08f}, 310.0f);
    stage.raycastTarget = false;
    engine::GameObject& previewObject =
        Node("Selected Character Image", screen, Box::At({0.5f, 0.5f}, {0.0f, 330.0f}, {560.0f, 700.0f}));
    auto& preview = previewObject.addComponent<engine::RawImage>();
    previewObject.addComponent<CharacterRotation>();
    engine::Text& name = Label("Character Name", screen,
                               Box::At({0.5f, 0.5f}, {0.0f, -110.0f}, {900.0f, 110.0f}), "", HeadingSize);

    engine::Button& buy =
        Button("Buy Button", screen, Box::At({0.5f, 0.5f}, {0.0f, -250.0f}, {560.0f, 160.0f}), "", Green);
    Icon("Buy Coin", buy.transform(), Box::At({0.0f, 0.5f}, {80.0f, 0.0f}, {90.0f, 90.0f}), icon::Coin,
         Yellow)
        .raycastTarget = false;
    engine::Text& cost =
        Label("Cost Text", buy.transform(),
              Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {45.0f, 0.0f}, {-150.0f, 0.0f}}, "0", ButtonSize);
    // Buy, Select and the selected indicator share one box, and SwitchButton activates the one
    // that fits the skin in view.
    engine::Button& select =
        Button("Select Button", screen, Box::At({0.5f, 0.5f}, {0.0f, -250.0f}, {560.0f, 160.0f}),
               ShopTexts::Select, Blue);
    engine::Image& selected =
        Panel("Selected Indicator", screen, Box::At({0.5f, 0.5f}, {0.0f, -250.0f}, {560.0f, 160.0f}),
              {1.0f, 1.0f, 1.0f, 0.15f}, ButtonRadius);
    selected.raycastTarget = false;
    Icon("Selected Check", selected.transform(), Box::At({0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f}),
         icon::Check, Green)
        .raycastTarget = false;
    Label("Selected Text", selected.transform(),
          Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {40.0f, 0.0f}, {-130.0f, 0.0f}}, ShopTexts::Selected,
          BodySize);
    SoundPlayer::PlayOnClick(buy);
    SoundPlayer::PlayOnClick(select);

    // The tiles, sideways.
    engine::Image& list =
        Panel("Characters View", screen, Box::At({0.5f, 0.0f}, {0.0f, 250.0f}, {1040.0f, 340.0f}),
              {0.0f, 0.0f, 0.0f, 0.25f}, 40.0f);
    list.gameObject().addComponent<engine::RectMask>();
    auto& scroll = list.gameObject().addComponent<engine::ScrollView>();
    scroll.horizontal = true;
    scroll.vertical = false;
    // Starts with no width; BuildTiles sets it once the number of skins is known.
    engine::GameObject& content =
        Node("Characters Content", list.transform(),
             Box{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, TileSize.y}});
    scroll.content = content.getComponent<engine::RectTransform>();

    // Awake before the tiles are made, so that it hears of every model.
    CharacterRotationCamera* rotation = CharacterRotationCamera::Instance();
    if (!rotation)
        rotation = &engine::Engine::get()
                        .createObject("Character Rotation Camera")
                        .addComponent<CharacterRotationCamera>();
    // awake reads the references assigned below: it builds tiles into scrollViewContent and
    // subscribes to the buttons. Keeping the object inactive until they are set holds awake back;
    // otherwise it would find them empty, log an error and hook up no button.
    root.setActive(false);
    auto& shop = root.addComponent<ShopScreen>();
    shop.scrollViewContent = scroll.content;
    shop.characterNameText = engine::Ref<engine::Text>(name);
    shop.selectedCharacterImage = engine::Ref<engine::RawImage>(preview);
    shop.buttonBuy = engine::Ref<engine::Button>(buy);
    shop.costText = engine::Ref<engine::Text>(cost);
    shop.buttonSelect = engine::Ref<engine::Button>(select);
    shop.buttonSelected = engine::Ref<engine::GameObject>(selected.gameObject());
    engine::GameObject& previews = engine::Engine::get().createObject("Character Previews", &screen);
    shop.renderTextureSystem =
        engine::Ref<CharacterRenderSystem>(previews.addComponent<CharacterRenderSystem>());
    shop.renderTextureSystem->characterRotationCamera = engine::Ref<CharacterRotationCamera>(*rotation);
    shop.characterRotationCamera = engine::Ref<CharacterRotationCamera>(*rotation);
    root.setActive(true);
    shop.gameObject().getComponent<engine::Canvas>()->setEnabled(false);
    return shop;
}

void ShopScreen::awake() {
    Screen::awake();
    BuildTiles();
    tileClicked = ShopEvents::CharacterClicked.subscribe([this](int index) { ClickTile(index); });
    if (engine::Button* buy = buttonBuy.get()) buyClicked = buy->onClick.subscribe([this] { BuyCurrent(); });
    if (engine::Button* select = buttonSelect.get())
        selectClicked = select->onClick.subscribe([this] { SelectCurrent(); });
    if (CharacterRotationCamera* rotation = characterRotationCamera.get()) {
        if (engine::RawImage* image = selectedCharacterImage.get()) rotation->AddImage(*image);
    }
    // Must follow BuildTiles, because it ends in Refresh, which paints the tiles made there.
    LoadProgress();
}

void ShopScreen::BuildTiles() {
    const CharacterShop* shop = CharacterShop::Instance();
    engine::RectTransform* content = scrollViewContent.get();
    if (!shop || !content) {
        engine::Debug::error("The shop screen has no shop or no list to show it in");
        return;
    }
    using namespace theme;
    // Filled in step with `skins`, so icons[i] is the picture of skin i when SetupCameras receives
    // both.
    std::vector<engine::RawImage*> icons;
    const auto& skins = shop->Characters();
    for (int i = 0; i < static_cast<int>(skins.size()); ++i) {
        engine::Image& tile = Panel("Tile " + skins[i].characterName, content->transform(),
                                    Box{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, TileSize},
                                    UnlockedColor, 36.0f);
        tile.shadowOffset = 6.0f;
        engine::GameObject& picture = Node("Character Image", tile.transform(),
                                           Box::At({0.5f, 1.0f}, {0.0f, -12.0f}, {230.0f, 230.0f}));
        auto& raw = picture.addComponent<engine::RawImage>();
        // Picture, lock and price ignore pointer hits, so that a click on them lands on the tile's
        // own background image.
        raw.raycastTarget = false;
        icons.push_back(&raw);
        engine::Image& lock =
            Icon("Locked Image", tile.transform(), Box::At({1.0f, 1.0f}, {-40.0f, -40.0f}, {60.0f, 60.0f}),
                 icon::Lock, White);
        lock.raycastTarget = false;
        engine::Image& tag = Panel("Price Tag", tile.transform(),
                                   Box::At({0.5f, 0.0f}, {0.0f, 38.0f}, {220.0f, 60.0f}), PanelDark, 30.0f);
        tag.raycastTarget = false;
        Icon("Price Coin", tag.transform(), Box::At({0.0f, 0.5f}, {30.0f, 0.0f}, {46.0f, 46.0f}), icon::Coin,
             Yellow)
            .raycastTarget = false;
        engine::Text& price =
            Label("Price Text", tag.transform(),
                  Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {25.0f, 0.0f}, {-60.0f, 0.0f}}, "",
                  SmallSize - 4, Yellow);
        price.raycastTarget = false;
        auto& character = tile.gameObject().addComponent<ShopCharacter>();
        character.rectTransform = engine::Ref<engine::RectTransform>(tile.rectTransform());
        character.characterImage = engine::Ref<engine::RawImage>(raw);
        character.backgroundImage = engine::Ref<engine::Image>(tile);
        character.lockedImage = engine::Ref<engine::GameObject>(lock.gameObject());
        character.priceTag = engine::Ref<engine::GameObject>(tag.gameObject());
        character.priceText = engine::Ref<engine::Text>(price);
        character.PopulateWith(skins[i], i);
        // A tile's position in this list equals its skin's index, and the layout loop below
        // depends on it.
        shopCharacters.emplace_back(character);
    }
    // Cheapest first on screen; the list itself stays in index order.
    float x = 0.0f;
    // LayoutOrder yields skin indices. An order of 2, 0, 1 puts tile 2 at x 0, tile 0 one step
    // along and tile 1 two steps along, each step being 250 plus the spacing.
    for (int index : shop->LayoutOrder()) {
        ShopCharacter* tile = shopCharacters[static_cast<size_t>(index)].get();
        tile->rectTransform->setAnchoredPosition({x, 0.0f});
        x += TileSize.x + charactersHorizontalSpacing;
    }
    // The loop adds a gap after the last tile too, so one is taken off: with a spacing of 20,
    // three tiles end at x 810 and give a width of 790. With no skins, the maximum stops a
    // positive spacing from making the width negative.
    const float width = std::max(0.0f, x - charactersHorizontalSpacing);
    content->setSizeDelta({width, TileSize.y});
    // The content is anchored at the list's left edge but pivots on its centre, so moving it by
    // half its width, 395 in that example, lines up the two left edges.
    content->setAnchoredPosition({width * 0.5f, 0.0f});
    if (CharacterRenderSystem* previews = renderTextureSystem.get()) previews->SetupCameras(skins, icons);
}

void ShopScreen::onDestroy() {
    // The handlers capture `this`, so they are released before the screen goes.
    tileClicked.reset();
    buyClicked.reset();
    selectClicked.reset();
}

engine::Routine ShopScreen::Show() {
    // This method is not itself a coroutine, so the reload runs at the call, before the returned
    // routine is played.
    LoadProgress();
    return Screen::Show();
}

void ShopScreen::LoadProgress() {
    CharacterShop* shop = CharacterShop::Instance();
    if (!shop) return;
    shop->LoadProgress();
    // Browsing is not remembered: a player who looked at skin 4 while skin 1 was selected finds
    // skin 1 in view at the next opening.
    currentIndex = shop->SelectedCharacterIndex();
    Refresh();
    if (CharacterRotationCamera* rotation = CharacterRotationCamera::Instance()) {
        if (const CharacterParameters* skin = shop->Character(currentIndex))
            rotation->SelectTarget(skin->characterName);
    }
}

void ShopScreen::Refresh() {
    const CharacterShop* shop = CharacterShop::Instance();
    if (!shop) return;
    for (const auto& ref : shopCharacters) {
        ShopCharacter* tile = ref.get();
        if (!tile) continue;
        // Yellow marks the skin in view, which need not be the selected one.
        tile->SetBackground(tile->characterIndex == currentIndex);
        tile->SetLocked(!shop->IsBought(tile->characterIndex));
    }
    const CharacterParameters* skin = shop->Character(currentIndex);
    if (engine::Text* name = characterNameText.get()) name->setText(skin ? skin->characterName : "");
    // Selection is tested before ownership, so the selected skin gets the indicator whatever
    // IsBought says. With skin 1 selected, viewing 1 gives state 2, viewing an unbought 3 gives
    // state 0 and its cost, and viewing a bought 2 gives state 1.
    if (currentIndex == shop->SelectedCharacterIndex()) {
        SwitchButton(2);
    } else if (!shop->IsBought(currentIndex)) {
        SwitchButton(0);
        if (engine::Text* cost = costText.get()) cost->setText(std::to_string(skin ? skin->cost : 0));
    } else {
        SwitchButton(1);
    }
}

void ShopScreen::ClickTile(int index) {
    const CharacterShop* shop = CharacterShop::Instance();
    // An index the shop does not accept leaves the present view alone.
    if (!shop || !shop->IsValid(index)) return;
    currentIndex = index;
    Refresh();
}

void ShopScreen::BuyCurrent() {
    CharacterShop* shop = CharacterShop::Instance();
    // A false result leaves the view unchanged. On success Refresh asks about ownership again, so
    // the lock, price tag and button follow the shop.
    if (!shop || !shop->Purchase(currentIndex)) return;
    Refresh();
}

void ShopScreen::SelectCurrent() {
    CharacterShop* shop = CharacterShop::Instance();
    // Refresh compares currentIndex with the shop's selection again, which is what swaps Select
    // for the indicator.
    if (!shop || !shop->Select(currentIndex)) return;
    Refresh();
}

// State 0 is Buy, 1 is Select and 2 is the selected indicator. All three are set on each call, so
// no earlier state has to be undone.
void ShopScreen::SwitchButton(int state) {
    buttonState = state;
    if (engine::Button* buy = buttonBuy.get()) buy->gameObject().setActive(state == 0);
    if (engine::Button* select = buttonSelect.get()) select->gameObject().setActive(state == 1);
    if (engine::GameObject* selected = buttonSelected.get()) selected->setActive(state == 2);
}

}  // namespace hideaway
