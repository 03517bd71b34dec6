#include "game/ui/ContinueButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelChanger.h"
#include "game/stages/LoseStage.h"
#include "game/stages/MenuStage.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"

namespace hideaway {

ContinueButton& ContinueButton::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Continue", &canvas);
    engine::GameObject& object = engine::createUIObject("Continue Button", &holder.transform());
    auto* rect = object.getComponent<engine::RectTransform>();
    rect->setAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    rect->setSizeDelta({600.0f, 170.0f});
    auto& image = object.addComponent<engine::Image>();
    image.color = {0.98f, 0.62f, 0.13f, 1.0f};
    image.cornerRadius = 56.0f;
    auto& button = object.addComponent<engine::Button>();
    engine::GameObject& label = engine::createStretchedUIObject("Continue Label", &object.transform());
    auto& text = label.addComponent<engine::Text>();
    text.setText("CONTINUE");
    text.fontSize = 80;
    text.bold = true;
    text.raycastTarget = false;

    holder.setActive(false);
    auto& cont = holder.addComponent<ContinueButton>();
    cont.button = engine::Ref<engine::Button>(button);
    holder.setActive(true);
    cont.Show(false);
    return cont;
}

void ContinueButton::awake() {
    SingletonMonobehaviour::awake();
    if (!IsInstanceOfSingleton()) return;
    if (engine::Button* b = button.get()) click = b->onClick.subscribe([this] { OnClick(); });
    win = WinStage::EventStageStart.subscribe([this] { Show(true); });
    lose = LoseStage::EventStageStart.subscribe([this] { Show(true); });
    tailsWin = TailsWinStage::EventStageStart.subscribe([this] { Show(true); });
    tailsLose = TailsLoseStage::EventStageStart.subscribe([this] { Show(true); });
    menu = MenuStage::EventStageStart.subscribe([this] { Show(false); });
}

void ContinueButton::Show(bool shown) {
    if (engine::Button* b = button.get()) {
        b->gameObject().setActive(shown);
        b->setInteractable(shown);
    }
}

void ContinueButton::OnClick() {
    Show(false);
    EventContinuePressed.raise();
    if (LevelChanger* changer = LevelChanger::Instance()) changer->ChangeLevel(Stages::Menu);
}

}  // namespace hideaway
