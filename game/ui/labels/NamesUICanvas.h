#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/camera/CameraBrain.h"
#include "game/ui/labels/NameTextBox.h"

namespace hideaway {

class Dummy;
class TailsPlayer;

// The names over the characters' heads. Characters ask for a label and give it back through their attach and
// detach events; the canvas hands out labels from a pool that grows one label at a time and never shrinks.
class NamesUICanvas : public engine::Component {
public:
    // Set up by the scene builder.
    engine::Ref<CameraBrain> camera;
    engine::Prefab textBox;
    // Above the head and its feature (hat, ears, hair) of a character at the round's usual scale, so the
    // name floats over the head instead of covering it.
    float dummyVerticalOffset = 1.75f;  // world units above a dummy's feet
    float tailsVerticalOffset = 1.15f;  // world units above a tails player's hips

    // A screen-space canvas "Names Canvas" under the screens (sorting order 5) that labels with the main
    // camera, and its label template: bold white text with a dark rim.
    static NamesUICanvas& Create(engine::Transform* parent = nullptr);
    static engine::Prefab MakeLabelTemplate();

    // The label a dummy holds now, or null.
    NameTextBox* LabelOf(const Dummy* dummy) const;
    NameTextBox* LabelOf(const TailsPlayer* player) const;
    // Labels ever made: in use and pooled.
    int LabelCount() const { return labelCount; }
    int PooledCount() const { return static_cast<int>(pool.size()); }

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void DummyEventAttachText(Dummy* dummy);
    void DummyEventDetachText(Dummy* dummy);
    void TailsPlayerEventAttachText(TailsPlayer* player);
    void TailsPlayerEventDetachText(TailsPlayer* player);
    NameTextBox* TakeLabel();
    void ReturnLabel(NameTextBox* label);
    void ReclaimLabelsOfGoneCharacters();

    std::deque<engine::Ref<NameTextBox>> pool;
    std::vector<std::pair<engine::Ref<Dummy>, engine::Ref<NameTextBox>>> dummiesDictionary;
    std::vector<std::pair<engine::Ref<TailsPlayer>, engine::Ref<NameTextBox>>> tailsDictionary;
    int labelCount = 0;
    engine::Subscription attachDummy;
    engine::Subscription detachDummy;
    engine::Subscription attachTails;
    engine::Subscription detachTails;
};

}  // namespace hideaway
