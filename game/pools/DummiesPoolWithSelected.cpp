/*
 * Hands out dummies from queues filled on waking and keeps track of the selected skin; the queues
 * do the actual storing. Only the singleton instance fills them.
 */
#include "game/pools/DummiesPoolWithSelected.h"

namespace hideaway {

void DummiesPoolWithSelected::awake() {
    SceneSingleton<DummiesPoolWithSelected>::awake();
    if (!IsInstanceOfSingleton()) return;
    queues.Fill(dummies, transform());
}

void DummiesPoolWithSelected::start() {
    if (IsInstanceOfSingleton()) startRoutine(ApplySelectedSkinAfterAFrame());
}

engine::Routine DummiesPoolWithSelected::ApplySelectedSkinAfterAFrame() {
    // The template is read after the wait, so a selection made during that frame is the one
    // applied.
    co_await engine::nextFrame;
    ChangeSelectedDummy(selectedDummyTemplate);
}

void DummiesPoolWithSelected::ChangeSelectedDummy(const engine::Prefab& dummyTemplate) {
    // An invalid template does not overwrite the remembered one.
    if (dummyTemplate.valid()) selectedDummyTemplate = dummyTemplate;
    queues.ChangeSelected(dummyTemplate, transform());
}

Dummy* DummiesPoolWithSelected::GetSelectedDummy() {
    // Covers a request that comes before the delayed routine has selected anything.
    if (!queues.Selected()) ChangeSelectedDummy(selectedDummyTemplate);
    return queues.ShowSelected();
}

Dummy* DummiesPoolWithSelected::GetDummyDict() {
    return queues.Take(dummies, transform(), "DummiesPoolWithSelected");
}

void DummiesPoolWithSelected::ReturnDummy(Dummy* dummy) {
    queues.Return(dummy, transform());
}

int DummiesPoolWithSelected::QueuedCount(const std::string& skinName) const {
    return queues.QueuedCount(skinName);
}

}  // namespace hideaway
