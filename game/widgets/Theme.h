#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "game/localization/LocalizedText.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace hideaway::theme {

// One palette and one set of type sizes for every screen and popup, in the 1080 x 1920 reference canvas.
inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 Ink{0.13f, 0.15f, 0.27f, 1.0f};     // dark text on light panels
inline constexpr glm::vec4 Shade{0.06f, 0.08f, 0.18f, 0.55f};  // translucent backing over the 3D scene
inline constexpr glm::vec4 PanelLight{1.0f, 1.0f, 1.0f, 0.96f};
inline constexpr glm::vec4 PanelDark{0.16f, 0.18f, 0.33f, 0.92f};
inline constexpr glm::vec4 Green{0.25f, 0.82f, 0.42f, 1.0f};  // go: start, continue, hide
inline constexpr glm::vec4 Yellow{1.0f, 0.78f, 0.20f, 1.0f};  // coins, rewards, highlights
inline constexpr glm::vec4 Orange{1.0f, 0.55f, 0.18f, 1.0f};  // advertisement buttons
inline constexpr glm::vec4 Blue{0.23f, 0.62f, 1.0f, 1.0f};    // secondary buttons, progress
inline constexpr glm::vec4 Red{1.0f, 0.33f, 0.40f, 1.0f};     // lose, danger, the found count
inline constexpr glm::vec4 Purple{0.58f, 0.40f, 1.0f, 1.0f};  // the tails mode
inline constexpr glm::vec4 Disabled{0.62f, 0.64f, 0.70f, 1.0f};
inline constexpr glm::vec4 Outline{0.05f, 0.06f, 0.14f, 0.75f};

inline constexpr int TitleSize = 110;
inline constexpr int HeadingSize = 80;
inline constexpr int ButtonSize = 72;
inline constexpr int BodySize = 52;
inline constexpr int SmallSize = 40;

inline constexpr float ButtonRadius = 44.0f;
inline constexpr float PanelRadius = 56.0f;
inline constexpr float LipHeight = 14.0f;
inline constexpr float ShadowOffset = 10.0f;

// Icons the renderer draws in code; an Image shows one through its `icon` name.
namespace icon {
inline constexpr const char* Coin = "coin";
inline constexpr const char* Skull = "skull";
inline constexpr const char* Hand = "hand";
inline constexpr const char* Lock = "lock";
inline constexpr const char* Play = "play";
inline constexpr const char* Star = "star";
inline constexpr const char* Gear = "gear";
inline constexpr const char* Cart = "cart";
inline constexpr const char* Video = "video";
inline constexpr const char* Check = "check";
inline constexpr const char* Cross = "cross";
inline constexpr const char* Key = "key";
inline constexpr const char* Chest = "chest";
inline constexpr const char* Ring = "ring";
inline constexpr const char* Disc = "disc";
inline constexpr const char* Pointer = "pointer";  // a downward triangle, the wheel's needle
inline constexpr const char* Spinner = "spinner";  // an open arc
inline constexpr const char* Crown = "crown";
inline constexpr const char* Clock = "clock";
inline constexpr const char* Person = "person";
inline constexpr const char* Eye = "eye";
inline constexpr const char* Tail = "tail";
inline constexpr const char* Wifi = "wifi";
}  // namespace icon

// Where an element sits in its parent: anchors, pivot, anchored position and size in canvas units.
struct Box {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};

    // Anchored and pivoted at one point of the parent (0..1 per axis), e.g. {0.5, 1} for the top middle.
    static Box At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        return Box{anchor, anchor, anchor, position, size};
    }
    // Covering the parent, inset by `inset` canvas units on every side.
    static Box Fill(float inset = 0.0f) {
        return Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
    }
};

// A UI object placed by `box`, with no graphic.
engine::GameObject& Node(std::string name, engine::Transform& parent, const Box& box);
// A rounded panel.
engine::Image& Panel(std::string name, engine::Transform& parent, const Box& box, glm::vec4 color,
                     float radius = PanelRadius);
// Bold text with a dark rim, for labels over the scene or on coloured buttons.
engine::Text& Label(std::string name, engine::Transform& parent, const Box& box, std::string_view text,
                    int size = BodySize, glm::vec4 color = White);
// The same with the translation of a key, kept in the current language and shrunk to fit.
engine::Text& Label(std::string name, engine::Transform& parent, const Box& box, TextKey key,
                    int size = BodySize, glm::vec4 color = White);
// An icon drawn in code.
engine::Image& Icon(std::string name, engine::Transform& parent, const Box& box, const char* icon,
                    glm::vec4 color = White);
// A rounded button with a lip and a shadow and a centred label (an object "<name> Text"; none for an empty
// label). The object is named `name`, so UI tests and the autoplayer find it by that name.
engine::Button& Button(std::string name, engine::Transform& parent, const Box& box, std::string_view label,
                       glm::vec4 color = Green, int size = ButtonSize);
// The same with the translation of a key as its label.
engine::Button& Button(std::string name, engine::Transform& parent, const Box& box, TextKey key,
                       glm::vec4 color = Green, int size = ButtonSize);
// Capitals for titles and labels: ASCII and the accented Latin letters (a level called "Café" reads "CAFÉ").
std::string Upper(std::string_view text);
// A full-screen canvas with the 1080 x 1920 reference scaler, drawn above lower sorting orders.
engine::GameObject& ScreenCanvas(std::string name, engine::Transform* parent, int sortingOrder);

}  // namespace hideaway::theme
