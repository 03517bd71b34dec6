#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/RenderFrame.h"

namespace engine {
class Component;
class Engine;
class Renderer;
class RenderTarget;
}  // namespace engine

namespace hideaway {

class CharacterPreviewCamera;

// The character previews: each enabled preview camera's model becomes a preview view of the frame, drawn into
// a picture of its own that the camera's raw images then show. A picture lives while one of its images can be
// shown: a camera whose images are all hidden (the shop closed) lets its picture go and draws it again when
// one is shown, and a disabled camera's picture goes with it. A picture drawn once and kept lets its depth
// go.
class PreviewDrawList {
public:
    explicit PreviewDrawList(engine::Engine& engine);
    ~PreviewDrawList();
    PreviewDrawList(const PreviewDrawList&) = delete;
    PreviewDrawList& operator=(const PreviewDrawList&) = delete;

    void collect(engine::RenderFrame& frame);
    // Needs the GL context; binds the window's frame buffer again after.
    void draw(engine::Renderer& renderer, const engine::RenderFrame& frame);

private:
    void release(uint32_t key);

    std::vector<CharacterPreviewCamera*> cameras_;
    std::vector<CharacterPreviewCamera*> collected_;  // this frame's, in the order of frame.previews
    std::map<uint32_t, std::unique_ptr<engine::RenderTarget>> targets_;
    std::vector<uint32_t> disabledKeys_;  // their pictures go at the next collect, where GL is current
    engine::Subscription enabled_;
    engine::Subscription disabled_;
};

}  // namespace hideaway
