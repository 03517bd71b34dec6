/*
 * Builds the notice panels and registers them with the launcher. One general Create makes the
 * panel and fills in the positions, times and easing that the base class plays back; three thin
 * variants supply only the name, message and icon. BuildNotices makes one of each on the canvas
 * and files it under the name it is launched by.
 */
#include "game/ui/popups/NoticePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {

NoticePopup& NoticePopup::Create(engine::Transform& canvas, std::string name, TextKey message,
                                 const char* icon) {
    using theme::Box;
    constexpr float height = 230.0f;
    // The panel hangs by its top edge, so at y = 230 + 60 = 290 its bottom is still 60 above the
    // canvas. A taller panel moves its hiding place along with it.
    constexpr glm::vec3 hidden{0.0f, height + 60.0f, 0.0f};  // above the top edge, shadow included
    constexpr glm::vec3 shown{0.0f, -170.0f, 0.0f};

    engine::GameObject& root = theme::Node(std::move(name), canvas, Box::Fill());
    const Box top{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, glm::vec2(hidden), {960.0f, height}};
    // The name was moved into the node, so from here on it is read back from root; the parameter
    // no longer holds it reliably.
    engine::Image& panel = theme::Panel(root.name() + " Panel", root.transform(), top, theme::PanelDark);
    panel.lipHeight = theme::LipHeight;
    panel.shadowOffset = theme::ShadowOffset;
    // Panel and text let touches through, so a notice does not block the buttons beneath it.
    panel.raycastTarget = false;
    theme::Icon(root.name() + " Icon", panel.transform(),
                Box::At({0.0f, 0.5f}, {40.0f, 0.0f}, {130.0f, 130.0f}), icon, theme::Yellow);
    engine::Text& text =
        theme::Label(root.name() + " Text", panel.transform(),
                     Box::At({0.5f, 0.5f}, {95.0f, 0.0f}, {700.0f, 180.0f}), message, theme::BodySize);
    text.raycastTarget = false;

    root.setActive(false);
    auto& notice = root.addComponent<NoticePopup>();
    // Only the panel moves; the root keeps filling the canvas. The starting position equals the
    // one the panel was built at, so the first slide begins without a jump.
    notice.targetObject = engine::Ref<engine::GameObject>(panel.gameObject());
    notice.fromParameters = TransformParameters(hidden, glm::vec3(0.0f), glm::vec3(1.0f));
    notice.toParameters = TransformParameters(shown, glm::vec3(0.0f), glm::vec3(1.0f));
    notice.showTime = 0.35f;
    notice.showEase = engine::Ease::OutBack;
    notice.delay = 1.6f;
    notice.hideTime = 0.3f;
    notice.hideEase = engine::Ease::InBack;
    notice.unscaledTime = true;  // offers are refused on result screens, where the game may stand still
    root.setActive(true);        // wakes up and hides itself until launched
    return notice;
}

NoticePopup& NoticePopup::CreateNoInternet(engine::Transform& canvas) {
    return Create(canvas, "No Internet Notice", TextKey("NO INTERNET CONNECTION"), theme::icon::Wifi);
}

NoticePopup& NoticePopup::CreateNoAd(engine::Transform& canvas) {
    return Create(canvas, "No Ad Notice", TextKey("NO VIDEO AVAILABLE, TRY LATER"), theme::icon::Video);
}

NoticePopup& NoticePopup::CreateNeedInternet(engine::Transform& canvas) {
    return Create(canvas, "Need Internet Notice", TextKey("CONNECT TO THE INTERNET TO KEEP PLAYING"),
                  theme::icon::Wifi);
}

void BuildNotices(engine::Transform& canvas, PopupLauncher& launcher) {
    // The launch name is the class constant, not the object's name: "No Internet" launches the
    // object called "No Internet Notice". The constants are string views, which do not turn into
    // std::string by themselves.
    launcher.Register(std::string(NoticePopup::NoInternetName),
                      engine::Ref<Popup>(NoticePopup::CreateNoInternet(canvas)));
    launcher.Register(std::string(NoticePopup::NoAdName),
                      engine::Ref<Popup>(NoticePopup::CreateNoAd(canvas)));
    launcher.Register(std::string(NoticePopup::NeedInternetName),
                      engine::Ref<Popup>(NoticePopup::CreateNeedInternet(canvas)));
}

}  // namespace hideaway
