/*
 * Gives the renderer the game's icons as one piece of shader code plus the tables that turn icon
 * names into the numbers it branches on. Each icon is a set of distance formulas evaluated at a
 * point q, with shapes joined by min, cut by max with a negated distance, and painted in layers.
 * The set is built on first use and shared from then on. A new icon needs an id, a branch with the
 * same number and an entry in the name table.
 */
#include "app/GameIcons.h"

namespace hideaway {

namespace {

// The ids here and the branches of drawIcon go together.
enum IconId : int {
    // Has no numbered branch: it is the shader's final else, so an id that no branch knows is
    // drawn as a disc as well.
    Disc = 0,
    // The band is 0.16 to either side of radius 0.84, so it runs from 0.68 to 1.0 and its outer
    // edge matches the disc's.
    Ring,
    // Painted in fixed golds instead of the white that the one-colour icons use. The face of
    // radius 0.76 over a base of 0.97 leaves a rim 0.21 wide.
    Coin,
    // Taking abs(q.x) mirrors the picture about the middle, so one circle makes both eyes and one
    // stroke both gaps between the teeth.
    Skull,
    // The dark layer is the same outline grown by 0.09 and has to be painted first, or it would
    // cover the white hand. The smooth minimum rounds the joints between finger, palm and thumb.
    Hand,
    // The keyhole is cut out of the shape, not painted on, so what lies behind the icon shows
    // through. The shackle is half a ring above its centre and two straight legs below it.
    Lock,
    Play,
    Star,
    // The angle is folded into one sector of 45 degrees, so a single box makes all eight teeth: a
    // point at 50 degrees is tested as if it were at 5. The hub's hole is cut last.
    Gear,
    // The three slots, at x = -0.18, 0.12 and 0.42, are cut while the distance holds only the
    // basket; the handle, frame and wheels are joined on afterwards and stay whole.
    Cart,
    Video,
    // Both strokes use the point (-0.20, -0.44), so they meet in a corner without a gap.
    Check,
    Cross,
    // The bow is a band 0.13 to either side of a circle of radius 0.30, which leaves a hole of
    // radius 0.17.
    Key,
    // The gold bands are taller than the chest; the maximum with the chest's own distance trims
    // them to its outline.
    Chest,
    Pointer,
    // A still picture: the shader function receives no time, so any turning has to come from
    // whoever draws it.
    Spinner,
    Crown,
    Clock,
    // The body is cut by a circle of radius 0.42 around the centre of the head, whose radius is
    // 0.32, which keeps a gap of 0.10 between head and shoulders.
    Person,
    // The outline is where two circles of radius 1.15 overlap. Their centres lie 0.75 below and
    // above the middle, so the eye reaches 1.15 - 0.75 = 0.40 up and down.
    Eye,
    // Sixteen circles along a quadratic curve are blended into one shape, their radius falling
    // from 0.22 to 0.11. The distance starts huge so that the first circle simply replaces it.
    Tail,
    // The arcs share the dot's centre and have radii 0.48, 0.88 and 1.28.
    Wifi,
};

// The helpers it calls (layer, smin, the sd functions) and gPx are not defined in this text, so it
// compiles only when placed after their definitions. Its ids are plain numbers that the compiler
// cannot check against the enum: moving an enumerator without renumbering the branches would swap
// pictures silently. Within a branch the order of the layers is the order of painting.
const char* IconShader = R"(
const vec3 kInk = vec3(0.13, 0.15, 0.27);
const vec3 kGold = vec3(1.0, 0.80, 0.22);
const vec3 kDeepGold = vec3(0.86, 0.55, 0.10);

vec4 drawIcon(int id, vec2 q, float px) {
    gPx = px;
    vec4 o = vec4(0.0);
    vec3 w = vec3(1.0);
    if (id == 1) {  // ring
        o = layer(o, w, abs(length(q) - 0.84) - 0.16);
    } else if (id == 2) {  // coin: rim, face, a stamped bar and a glint
        o = layer(o, kDeepGold, sdCircle(q, 0.97));
        o = layer(o, kGold, sdCircle(q, 0.76));
        o = layer(o, kDeepGold, sdSeg(q, vec2(0.0, -0.36), vec2(0.0, 0.36), 0.14));
        o = layer(o, vec3(1.0, 0.93, 0.62), sdCircle(q - vec2(-0.40, 0.36), 0.09));
    } else if (id == 3) {  // skull
        float d = min(sdCircle(q - vec2(0.0, 0.18), 0.72),
                      sdBox(q - vec2(0.0, -0.52), vec2(0.40, 0.30), 0.12));
        o = layer(o, w, d);
        o = layer(o, kInk, sdCircle(vec2(abs(q.x) - 0.30, q.y - 0.10), 0.20));
        o = layer(o, kInk, sdTri(q, vec2(0.0, -0.14), vec2(-0.10, -0.34), vec2(0.10, -0.34)));
        o = layer(o, kInk, sdSeg(vec2(abs(q.x), q.y), vec2(0.14, -0.86), vec2(0.14, -0.60), 0.04));
    } else if (id == 4) {  // hand pointing up, with a dark rim so it reads over anything
        float d = sdSeg(q, vec2(-0.14, 0.02), vec2(-0.14, 0.66), 0.17);
        d = smin(d, sdBox(q - vec2(0.08, -0.40), vec2(0.42, 0.38), 0.20), 0.06);
        d = smin(d, sdSeg(q, vec2(-0.50, -0.18), vec2(-0.34, -0.02), 0.13), 0.05);
        o = layer(o, kInk, d - 0.09);
        o = layer(o, w, d);
        o = layer(o, kInk, sdSeg(vec2(q.x, q.y), vec2(0.16, -0.12), vec2(0.16, -0.30), 0.03));
        o = layer(o, kInk, sdSeg(vec2(q.x, q.y), vec2(0.34, -0.12), vec2(0.34, -0.30), 0.03));
    } else if (id == 5) {  // lock
        vec2 s = q - vec2(0.0, 0.22);
        float shackle = s.y > 0.0 ? abs(length(s) - 0.36) - 0.11
                                  : max(abs(abs(s.x) - 0.36) - 0.11, -s.y - 0.3);
        float d = min(sdBox(q - vec2(0.0, -0.32), vec2(0.64, 0.50), 0.14), shackle);
        float hole = min(sdCircle(q - vec2(0.0, -0.22), 0.13),
                         sdBox(q - vec2(0.0, -0.44), vec2(0.05, 0.18), 0.03));
        o = layer(o, w, max(d, -hole));
    } else if (id == 6) {  // play
        o = layer(o, w, sdTri(q, vec2(-0.46, 0.66), vec2(-0.46, -0.66), vec2(0.72, 0.0)) - 0.1);
    } else if (id == 7) {  // star
        o = layer(o, w, sdStar5(q - vec2(0.0, -0.06), 0.92, 0.45) - 0.04);
    } else if (id == 8) {  // gear
        float sector = 6.2831853 / 8.0;
        float a = atan(q.y, q.x);
        a = mod(a + sector * 0.5, sector) - sector * 0.5;
        vec2 r = length(q) * vec2(cos(a), sin(a));
        float d = min(sdCircle(q, 0.66), sdBox(r - vec2(0.80, 0.0), vec2(0.18, 0.16), 0.05));
        o = layer(o, w, max(d, -sdCircle(q, 0.27)));
    } else if (id == 9) {  // cart
        float d = sdBox(q - vec2(0.12, 0.08), vec2(0.60, 0.30), 0.08);
        for (int i = 0; i < 3; ++i) {
            float x = -0.18 + 0.30 * float(i);
            d = max(d, -sdSeg(q, vec2(x, -0.06), vec2(x, 0.22), 0.045));
        }
        d = min(d, sdSeg(q, vec2(-0.95, 0.58), vec2(-0.62, 0.58), 0.08));
        d = min(d, sdSeg(q, vec2(-0.62, 0.58), vec2(-0.40, -0.36), 0.08));
        d = min(d, sdSeg(q, vec2(-0.40, -0.36), vec2(0.70, -0.36), 0.07));
        d = min(d, sdCircle(q - vec2(-0.26, -0.64), 0.15));
        d = min(d, sdCircle(q - vec2(0.54, -0.64), 0.15));
        o = layer(o, w, d);
    } else if (id == 10) {  // video camera
        float d = sdBox(q - vec2(-0.22, -0.12), vec2(0.56, 0.40), 0.12);
        d = min(d, sdTri(q, vec2(0.30, -0.12), vec2(0.94, 0.30), vec2(0.94, -0.54)) - 0.04);
        d = min(d, sdCircle(q - vec2(-0.48, 0.52), 0.24));
        d = min(d, sdCircle(q - vec2(0.02, 0.50), 0.21));
        o = layer(o, w, d);
    } else if (id == 11) {  // check
        o = layer(o, w, min(sdSeg(q, vec2(-0.62, 0.04), vec2(-0.20, -0.44), 0.16),
                            sdSeg(q, vec2(-0.20, -0.44), vec2(0.66, 0.56), 0.16)));
    } else if (id == 12) {  // cross
        o = layer(o, w, min(sdSeg(q, vec2(-0.6, -0.6), vec2(0.6, 0.6), 0.17),
                            sdSeg(q, vec2(-0.6, 0.6), vec2(0.6, -0.6), 0.17)));
    } else if (id == 13) {  // key
        float d = abs(sdCircle(q - vec2(-0.52, 0.0), 0.30)) - 0.13;
        d = min(d, sdBox(q - vec2(0.22, 0.0), vec2(0.56, 0.09), 0.04));
        d = min(d, sdBox(q - vec2(0.64, -0.18), vec2(0.07, 0.15), 0.03));
        d = min(d, sdBox(q - vec2(0.38, -0.15), vec2(0.06, 0.10), 0.03));
        o = layer(o, w, d);
    } else if (id == 14) {  // chest: wood, gold bands and a lock plate
        float body = sdBox(q - vec2(0.0, -0.34), vec2(0.86, 0.44), 0.08);
        float lid = sdBox(q - vec2(0.0, 0.30), vec2(0.86, 0.30), 0.26);
        float d = min(body, lid);
        o = layer(o, vec3(0.42, 0.22, 0.09), d - 0.06);
        o = layer(o, vec3(0.66, 0.38, 0.16), d);
        o = layer(o, kGold, max(sdBox(vec2(abs(q.x) - 0.56, q.y), vec2(0.08, 0.9), 0.02), d));
        o = layer(o, vec3(0.42, 0.22, 0.09), sdSeg(q, vec2(-0.86, 0.04), vec2(0.86, 0.04), 0.035));
        o = layer(o, kGold, sdBox(q - vec2(0.0, 0.0), vec2(0.15, 0.18), 0.05));
        o = layer(o, kInk, sdCircle(q - vec2(0.0, 0.02), 0.05));
    } else if (id == 15) {  // pointer: a downward triangle
        o = layer(o, w, sdTri(q, vec2(-0.70, 0.58), vec2(0.70, 0.58), vec2(0.0, -0.70)) - 0.08);
    } else if (id == 16) {  // spinner: an open arc
        o = layer(o, w, sdArc(q, vec2(0.7071, -0.7071), 0.74, 0.14));
    } else if (id == 17) {  // crown
        float d = sdBox(q - vec2(0.0, -0.36), vec2(0.76, 0.26), 0.05);
        d = min(d, sdTri(q, vec2(-0.78, -0.20), vec2(-0.62, 0.48), vec2(-0.20, -0.20)));
        d = min(d, sdTri(q, vec2(-0.40, -0.20), vec2(0.0, 0.62), vec2(0.40, -0.20)));
        d = min(d, sdTri(q, vec2(0.20, -0.20), vec2(0.62, 0.48), vec2(0.78, -0.20)));
        d = min(d, sdCircle(vec2(abs(q.x) - 0.62, q.y - 0.54), 0.11));
        d = min(d, sdCircle(q - vec2(0.0, 0.70), 0.12));
        o = layer(o, kDeepGold, d - 0.05);
        o = layer(o, kGold, d);
        o = layer(o, kDeepGold, sdBox(q - vec2(0.0, -0.48), vec2(0.70, 0.07), 0.03));
    } else if (id == 18) {  // clock
        float d = abs(length(q) - 0.82) - 0.12;
        d = min(d, sdSeg(q, vec2(0.0), vec2(0.0, 0.50), 0.08));
        d = min(d, sdSeg(q, vec2(0.0), vec2(0.38, 0.0), 0.08));
        o = layer(o, w, d);
    } else if (id == 19) {  // person
        float head = sdCircle(q - vec2(0.0, 0.44), 0.32);
        float body = max(sdBox(q - vec2(0.0, -0.52), vec2(0.64, 0.42), 0.40),
                         -sdCircle(q - vec2(0.0, 0.44), 0.42));
        o = layer(o, w, min(head, body));
    } else if (id == 20) {  // eye
        float d = max(sdCircle(q - vec2(0.0, -0.75), 1.15), sdCircle(q - vec2(0.0, 0.75), 1.15));
        o = layer(o, kInk, d - 0.08);
        o = layer(o, w, d);
        o = layer(o, vec3(0.23, 0.62, 1.0), max(sdCircle(q, 0.36), d));
        o = layer(o, kInk, sdCircle(q, 0.16));
        o = layer(o, w, sdCircle(q - vec2(0.11, 0.12), 0.06));
    } else if (id == 21) {  // tail: a curl thinning to a bushy tip
        float d = 1e5;
        for (int i = 0; i < 16; ++i) {
            float t = float(i) / 15.0;
            vec2 c = mix(mix(vec2(-0.66, -0.62), vec2(0.78, -0.52), t),
                         mix(vec2(0.78, -0.52), vec2(0.22, 0.56), t), t);
            d = smin(d, sdCircle(q - c, mix(0.22, 0.11, t)), 0.08);
        }
        d = smin(d, sdCircle(q - vec2(0.18, 0.66), 0.22), 0.1);
        o = layer(o, w, d);
    } else if (id == 22) {  // wifi
        vec2 s = q - vec2(0.0, -0.72);
        float d = sdCircle(s, 0.15);
        for (int i = 0; i < 3; ++i) d = min(d, sdArc(s, vec2(0.7071, 0.7071), 0.48 + 0.40 * float(i), 0.09));
        o = layer(o, w, d);
    } else {  // disc
        o = layer(o, w, sdCircle(q, 1.0));
    }
    return o;
}
)";

engine::IconSet makeGameIcons() {
    engine::IconSet set;
    set.shader = IconShader;
    set.names = {
        {"disc", Disc},       {"ring", Ring},       {"coin", Coin},   {"skull", Skull}, {"hand", Hand},
        {"lock", Lock},       {"play", Play},       {"star", Star},   {"gear", Gear},   {"cart", Cart},
        {"video", Video},     {"check", Check},     {"cross", Cross}, {"key", Key},     {"chest", Chest},
        {"pointer", Pointer}, {"spinner", Spinner}, {"crown", Crown}, {"clock", Clock}, {"person", Person},
        {"eye", Eye},         {"tail", Tail},       {"wifi", Wifi},
    };
    // Older HUD pieces name their part in a longer name ("joystick_ring", "hint_hand", "joystick_knob").
    set.nameParts = {{"ring", Ring}, {"hand", Hand}, {"knob", Disc}};
    set.fallback = Disc;
    return set;
}

}  // namespace

const engine::IconSet& GameIcons() {
    // A local static is built on the first call, once even if threads race for it, and the
    // returned reference stays good until the program exits.
    static const engine::IconSet icons = makeGameIcons();
    return icons;
}

}  // namespace hideaway
