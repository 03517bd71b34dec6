/*
 * Hands a floating name label to each dummy or tails player that raises its attach event, and
 * takes it back on the detach event. Attaching first recovers labels whose owners are gone, then
 * takes one from the pool or makes a new one, records the owner and label pair, and sets the label
 * up and places it. Detaching drops the pair and puts the label back, inactive. A label is thus
 * held by one dictionary entry or by the pool, and the two kinds of character share that pool.
 */
#include "game/ui/labels/NamesUICanvas.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/units/Dummy.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {

namespace {

// Takes the first camera found, unless one is named "Main Camera": that one replaces whatever was
// picked before. With cameras A, "Main Camera" and B, A is picked, then replaced, and B is passed
// over. Returns null when the scene has none.
CameraBrain* MainCamera() {
    CameraBrain* found = nullptr;
    for (CameraBrain* brain : engine::Engine::get().findObjectsOfType<CameraBrain>()) {
        if (!found || brain->gameObject().name() == "Main Camera") found = brain;
    }
    return found;
}

}  // namespace

engine::Prefab NamesUICanvas::MakeLabelTemplate() {
    return engine::Prefab("Name Label", [](engine::GameObject& root) {
        auto& rect = root.addComponent<engine::RectTransform>();
        rect.setSizeDelta({440.0f, 64.0f});
        root.setLayer(engine::Layers::UI);
        auto& text = root.addComponent<engine::Text>();
        text.fontSize = 44;
        text.bold = true;
        text.color = {1.0f, 1.0f, 1.0f, 1.0f};
        text.outlineColor = {0.05f, 0.06f, 0.14f, 0.9f};
        text.outlineWidth = 4.0f;
        text.shadowOffset = 3.0f;
        // A name must not catch touches meant for what lies under it.
        text.raycastTarget = false;
        root.addComponent<NameTextBox>();
    });
}

NamesUICanvas& NamesUICanvas::Create(engine::Transform* parent) {
    engine::GameObject& object = engine::createStretchedUIObject("Names Canvas", parent);
    object.addComponent<engine::CanvasScaler>();
    auto& canvas = object.addComponent<engine::Canvas>();
    // Under the HUD and the screens, over the 3D scene.
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(5);
    auto& names = object.addComponent<NamesUICanvas>();
    // Looked up once, here. Each label gets this same camera when it is attached.
    names.camera = engine::Ref<CameraBrain>(MainCamera());
    names.textBox = MakeLabelTemplate();
    if (!names.camera) engine::Debug::warning("NamesUICanvas: no camera in the scene; names stay hidden");
    return names;
}

void NamesUICanvas::onEnable() {
    attachDummy = Dummy::EventAttachText.subscribe([this](Dummy* dummy) { DummyEventAttachText(dummy); });
    detachDummy = Dummy::EventDetachText.subscribe([this](Dummy* dummy) { DummyEventDetachText(dummy); });
    attachTails = TailsPlayer::EventAttachText.subscribe(
        [this](TailsPlayer* player) { TailsPlayerEventAttachText(player); });
    detachTails = TailsPlayer::EventDetachText.subscribe(
        [this](TailsPlayer* player) { TailsPlayerEventDetachText(player); });
}

// Ends the four subscriptions that onEnable makes again. Labels already handed out keep their
// dictionary entries.
void NamesUICanvas::onDisable() {
    attachDummy.reset();
    detachDummy.reset();
    attachTails.reset();
    detachTails.reset();
}

NameTextBox* NamesUICanvas::LabelOf(const Dummy* dummy) const {
    // A gone character leaves an empty reference in its entry, so a search for null would match
    // that entry's label.
    if (!dummy) return nullptr;
    for (const auto& [owner, label] : dummiesDictionary) {
        if (owner.get() == dummy) return label.get();
    }
    return nullptr;
}

NameTextBox* NamesUICanvas::LabelOf(const TailsPlayer* player) const {
    if (!player) return nullptr;
    for (const auto& [owner, label] : tailsDictionary) {
        if (owner.get() == player) return label.get();
    }
    return nullptr;
}

void NamesUICanvas::TailsPlayerEventAttachText(TailsPlayer* player) {
    // A second attach for the same player changes nothing, so one player never holds two labels.
    if (!player || LabelOf(player)) return;
    // Done before TakeLabel, so a label freed here can be reused at once instead of a new one
    // being made.
    ReclaimLabelsOfGoneCharacters();
    NameTextBox* label = TakeLabel();
    if (!label) return;
    tailsDictionary.emplace_back(engine::Ref<TailsPlayer>(player), engine::Ref<NameTextBox>(label));
    label->SetCamera(camera.get());
    // Follows the hips when there are any, otherwise the player's own transform.
    // tailsVerticalOffset is measured from the hips.
    label->SetTarget(player->Hips() ? player->Hips() : &player->transform());
    label->SetSnapToScreen(false);
    label->SetVerticalOffset(tailsVerticalOffset);
    label->SetText(player->MyName());
    label->Place();
}

void NamesUICanvas::TailsPlayerEventDetachText(TailsPlayer* player) {
    if (!player) return;
    auto it = std::find_if(tailsDictionary.begin(), tailsDictionary.end(),
                           [player](const auto& entry) { return entry.first.get() == player; });
    if (it == tailsDictionary.end()) return;
    // The label is read out before the erase, which destroys the entry and makes the iterator
    // invalid.
    NameTextBox* label = it->second.get();
    tailsDictionary.erase(it);
    ReturnLabel(label);
}

void NamesUICanvas::DummyEventAttachText(Dummy* dummy) {
    if (!dummy || LabelOf(dummy)) return;
    ReclaimLabelsOfGoneCharacters();
    NameTextBox* label = TakeLabel();
    if (!label) return;
    dummiesDictionary.emplace_back(engine::Ref<Dummy>(dummy), engine::Ref<NameTextBox>(label));
    label->SetCamera(camera.get());
    label->SetTarget(&dummy->transform());
    // Dummy names are kept inside the screen's width, while the names of tails players may run off
    // the edge.
    label->SetSnapToScreen(true);
    label->SetVerticalOffset(dummyVerticalOffset);
    label->SetText(dummy->MyName());
    // In place before the frame is drawn, even if it is handed out after this frame's placements.
    label->Place();
}

void NamesUICanvas::DummyEventDetachText(Dummy* dummy) {
    if (!dummy) return;
    auto it = std::find_if(dummiesDictionary.begin(), dummiesDictionary.end(),
                           [dummy](const auto& entry) { return entry.first.get() == dummy; });
    if (it == dummiesDictionary.end()) return;
    NameTextBox* label = it->second.get();
    dummiesDictionary.erase(it);
    ReturnLabel(label);
}

// Covers characters that were destroyed without a detach event: their entries have an empty owner,
// and the labels go back to the pool. The loop continues from the iterator erase returns, since
// the old one is no longer valid.
void NamesUICanvas::ReclaimLabelsOfGoneCharacters() {
    auto reclaim = [this](auto& dictionary) {
        for (auto it = dictionary.begin(); it != dictionary.end();) {
            if (it->first) {
                ++it;
                continue;
            }
            NameTextBox* label = it->second.get();
            it = dictionary.erase(it);
            ReturnLabel(label);
        }
    };
    reclaim(dummiesDictionary);
    reclaim(tailsDictionary);
}

NameTextBox* NamesUICanvas::TakeLabel() {
    // Labels can be destroyed while they wait, so dead references go first and the front of the
    // pool is known to be usable.
    std::erase_if(pool, [](const engine::Ref<NameTextBox>& label) { return !label; });
    if (pool.empty()) {
        engine::GameObject& made = engine::Engine::get().instantiate(textBox, &transform());
        NameTextBox* label = made.getComponent<NameTextBox>();
        if (!label) {
            engine::Debug::error("NamesUICanvas: the label template has no NameTextBox; no name is shown");
            engine::Engine::get().destroy(made);
            return nullptr;
        }
        // A new label enters the pool inactive, like a returned one, so both leave it by the same
        // steps below.
        made.setActive(false);
        ++labelCount;
        pool.emplace_back(label);
    }
    NameTextBox* label = pool.front().get();
    pool.pop_front();
    label->gameObject().setActive(true);
    // ReturnLabel leaves the text's own enabled flag as it was, so it is set again for the new
    // owner.
    if (engine::Text* text = label->TextComponent()) text->setEnabled(true);
    return label;
}

void NamesUICanvas::ReturnLabel(NameTextBox* label) {
    if (!label) return;
    // Without a target, a pooled label no longer refers to the character it served.
    label->SetTarget(nullptr);
    label->gameObject().setActive(false);
    pool.emplace_back(label);
}

}  // namespace hideaway
