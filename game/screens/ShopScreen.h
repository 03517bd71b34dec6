#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "game/screens/Screen.h"

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

class CharacterRenderSystem;
class CharacterRotationCamera;
struct CharacterParameters;

// One skin's tile: its picture, a lock while it is not owned, its price, and a background that marks the
// skin in view.
class ShopCharacter : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RawImage> characterImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::GameObject> priceTag;
    engine::Ref<engine::Text> priceText;
    int characterIndex = -1;

    void PopulateWith(const CharacterParameters& parameters, int index);
    void SetBackground(bool selected);
    void SetLocked(bool locked);
    void Click();

    uint32_t pointerEvents() const override { return engine::PointerClick; }
    void onPointerClick(const engine::PointerEventData&) override { Click(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

// Sells the skins: the tiles in a sideways list, cheapest first, a large turning picture of the skin in view,
// and one button that buys it, selects it or says it is the selected one.
class ShopScreen : public Screen {
public:
    static ShopScreen& Create(engine::Transform* parent);

    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::Shop; }
    void awake() override;
    void onDestroy() override;
    engine::Routine Show() override;

    void LoadProgress();
    void BuyCurrent();
    void SelectCurrent();
    void ClickTile(int index);
    // 0 buy, 1 select, 2 the selected indicator; anything else hides all three.
    void SwitchButton(int state);

    int CurrentIndex() const { return currentIndex; }
    int ButtonState() const { return buttonState; }
    const std::vector<engine::Ref<ShopCharacter>>& Tiles() const { return shopCharacters; }

    // Set up by Create.
    engine::Ref<engine::RectTransform> scrollViewContent;
    float charactersHorizontalSpacing = 30.0f;
    engine::Ref<engine::Text> characterNameText;
    engine::Ref<engine::RawImage> selectedCharacterImage;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Button> buttonSelect;
    engine::Ref<engine::GameObject> buttonSelected;
    engine::Ref<CharacterRenderSystem> renderTextureSystem;
    engine::Ref<CharacterRotationCamera> characterRotationCamera;

private:
    void BuildTiles();
    void Refresh();

    std::vector<engine::Ref<ShopCharacter>> shopCharacters;
    int currentIndex = 0;
    int buttonState = -1;
    engine::Subscription tileClicked, buyClicked, selectClicked;
};

}  // namespace hideaway
