// The look of every prop of the catalogue, made of a few primitives each. Fronts face +Z, where the hide
// camera looks from; every part stays inside the prop's collider box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "tools/levelgen/Parts.h"

namespace hideaway::levelgen {

// Starts a part from its kind, its size in width, height, depth order and its colour, and returns
// the maker so that calls such as at and turn can be chained onto it. Neither the kind nor the
// sizes are checked here. Models call it directly for cylinders that need their three sizes set
// apart, as in shield_stand, where width and depth differ.
PartMaker shape(const std::string& kind, double w, double h, double d, const std::string& color) {
    PartMaker m;
    m.part.shape = kind;
    m.part.size[0] = w;
    m.part.size[1] = h;
    m.part.size[2] = d;
    m.part.color = color;
    return m;
}

// Lightens or darkens a "#RRGGBB" colour channel by channel. A positive amount moves each channel
// that share of the way to 255, a negative one scales it toward 0. With 0.5, "#808080" has
// channels of 128, which become 128 + 127 * 0.5 = 191.5, round to 192 and give "#C0C0C0". With
// -0.2, "#FAFAF5" becomes "#C8C8C4".
std::string shade(const std::string& color, double amount) {
    unsigned r = 0, g = 0, b = 0;
    // The length test comes first so that skipping the leading character stays within the text. A
    // string of another length, or one whose digits do not parse as three hex pairs, is returned
    // unchanged instead of being reported.
    if (color.size() != 7 || std::sscanf(color.c_str() + 1, "%02x%02x%02x", &r, &g, &b) != 3) return color;
    auto mix = [amount](unsigned v) {
        // v is at most 255 because it was read from two hex digits, so the unsigned 255 - v cannot
        // wrap around.
        const double x = amount >= 0 ? v + (255 - v) * amount : v * (1 + amount);
        // Amounts beyond -1 or 1 would leave the channel range, so the result is clamped before
        // the cast; a negative value must not reach the unsigned conversion. The bounds are long
        // because lround returns long and clamp needs one common type.
        return static_cast<unsigned>(std::clamp(std::lround(x), 0L, 255L));
    };
    // Eight characters hold the hash sign, six digits and the terminator. The channels are clamped
    // to 255, so none prints more than two digits.
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", mix(r), mix(g), mix(b));
    return out;
}

namespace {

using Colors = std::vector<std::string>;
using Model = std::function<Parts(double w, double h, double d, const Colors& c)>;

// Fixed colours for details that look the same whatever colours the prop is given.
const std::string Dark = "#37303A";
const std::string White = "#FAFAF5";
const std::string Steel = "#B8C2CC";
const std::string Black = "#26262B";
const std::string Glass = "#BDE7F7";

// Reads a colour by index without running off the list: an index past the end gives the last
// colour, and an empty list gives grey. For two colours, index 2 yields the second one.
std::string pick(const Colors& c, size_t i) {
    return c.empty() ? "#CCCCCC" : c[std::min(i, c.size() - 1)];
}

// Holds one builder per prop type, keyed by the type text. The table is built on the first call
// and then shared, so the returned reference stays valid. The builders place parts around an
// origin at the middle of the prop's base, with Y up from the floor at 0. Those that leave the
// depth parameter unnamed ignore it and use the width, or the smaller of width and height, for
// both ground directions.
const std::map<std::string, Model>& models() {
    static const std::map<std::string, Model> table = {
        {"pot_plant",
         [](double w, double h, double, const Colors& c) {
             // Direct indexing such as c[1] relies on propModel having padded the list to three
             // colours; a builder called with a shorter list would read past its end.
             const std::string leaf = c[0], pot = c[1];
             // A part's position is its centre, so a part standing on the floor is placed at half
             // its height: the pot is h * 0.34 tall and sits at h * 0.17. Changing a height means
             // changing the matching position too. The foliage balls take their size from the
             // width but their position from the height.
             return Parts{cyl(w * 0.56, h * 0.34, pot).at(0, h * 0.17, 0),
                          cyl(w * 0.66, h * 0.05, shade(pot, -0.2)).at(0, h * 0.34, 0),
                          cyl(0.05, h * 0.3, "#6B8E23").at(0, h * 0.5, 0),
                          ball(w * 0.56, leaf).at(0, h * 0.7, 0),
                          ball(w * 0.4, shade(leaf, 0.15)).at(-w * 0.22, h * 0.58, w * 0.1),
                          ball(w * 0.4, shade(leaf, -0.12)).at(w * 0.22, h * 0.6, -w * 0.05),
                          ball(w * 0.36, shade(leaf, 0.08)).at(0.02, h * 0.85, 0.02)};
         }},
        {"bin",
         [](double w, double h, double, const Colors& c) {
             // The lid spans 0.85h to 0.95h and so dips slightly into the body, which ends at
             // 0.86h; the overlap keeps a gap from opening between them at any height.
             return Parts{cyl(w * 0.9, h * 0.86, c[0]).at(0, h * 0.43, 0),
                          cyl(w, h * 0.1, c[1]).at(0, h * 0.9, 0),
                          box(w * 0.36, h * 0.06, 0.06, c[1]).at(0, h * 0.98, 0),
                          ring(w * 0.86, 0.04, shade(c[0], -0.2)).at(0, h * 0.5, 0)};
         }},
        {"cardboard_box",
         [](double w, double h, double d, const Colors& c) {
             // The two flaps are each 0.48d deep and centred at a quarter of the depth either
             // side, which leaves a narrow seam of 0.02d before they are tilted in opposite
             // directions. The tape runs over that seam, then continues down the front as a
             // separate thin strip.
             return Parts{box(w, h * 0.96, d, c[0]).at(0, h * 0.48, 0),
                          box(w * 1.0, h * 0.04, d * 0.48, shade(c[0], 0.12)).at(0, h * 0.97, -d * 0.25).turn(-6, 0, 0),
                          box(w * 1.0, h * 0.04, d * 0.48, shade(c[0], 0.08)).at(0, h * 0.97, d * 0.25).turn(6, 0, 0),
                          box(w * 0.16, h * 0.02, d * 1.01, "#E8D9A8").at(0, h * 0.985, 0),
                          box(w * 0.16, h * 0.5, 0.01, "#E8D9A8").at(0, h * 0.73, d * 0.5),
                          box(w * 0.4, h * 0.18, 0.01, White).at(w * 0.2, h * 0.3, d * 0.5)};
         }},
        {"beach_ball",
         [](double w, double h, double, const Colors& c) {
             // r is the full width of the ball, not its radius: centring the ball at r * 0.5 makes
             // it rest on the floor. Taking the smaller of width and height keeps it round when
             // the two differ.
             const double r = std::min(w, h);
             // The coloured panels are flattened eggs a little larger than the white ball along
             // two axes and much thinner along the third. At 1.01r they stand out by 0.005r, so
             // they show as bands near the surface while the rest stays hidden inside the ball.
             return Parts{ball(r, White).at(0, r * 0.5, 0),
                          egg(r * 1.01, r * 1.01, r * 0.34, c[0]).at(0, r * 0.5, 0),
                          egg(r * 0.34, r * 1.01, r * 1.01, c[1]).at(0, r * 0.5, 0),
                          egg(r * 0.72, r * 1.015, r * 0.72, c[2]).at(0, r * 0.5, 0).turn(0, 45, 0),
                          ball(r * 0.22, c[1]).at(0, r * 0.93, 0)};
         }},
        {"chair",
         [](double w, double h, double d, const Colors& c) {
             // Colour 0 is the seat and colour 1 the frame, so the order of the prop's colour list
             // decides what is painted.
             const std::string wood = c[1], seat = c[0];
             Parts p;
             // The signs -1 and 1 mirror one leg into the four corners. Each leg is 0.06 thick and
             // centred 0.05 in from the edge, which leaves its outer face 0.02 inside the seat's
             // edge.
             for (double x : {-1.0, 1.0})
                 for (double z : {-1.0, 1.0})
                     p.push_back(box(0.06, h * 0.5, 0.06, wood).at(x * (w * 0.5 - 0.05), h * 0.25, z * (d * 0.5 - 0.05)));
             p.push_back(rbox(w, 0.08, d, seat).at(0, h * 0.52, 0));
             // The back posts stand at negative Z, because the front of a prop faces positive Z.
             // They span about 0.545h to 0.995h, and the backrest and crossbar share their Z so
             // that the three stay in one plane.
             for (double x : {-1.0, 1.0})
                 p.push_back(box(0.06, h * 0.45, 0.06, wood).at(x * (w * 0.5 - 0.05), h * 0.77, -d * 0.5 + 0.05));
             p.push_back(rbox(w * 0.94, h * 0.26, 0.06, seat).at(0, h * 0.85, -d * 0.5 + 0.05));
             p.push_back(box(w * 0.8, 0.05, 0.04, wood).at(0, h * 0.66, -d * 0.5 + 0.05));
             return p;
         }},
        {"stool",
         [](double w, double h, double, const Colors& c) {
             // The seat's underside is at 0.85h, while the legs below reach about 0.86h before
             // tilting, so their tops end inside the seat.
             Parts p{cyl(w, h * 0.14, c[0]).at(0, h * 0.92, 0), ring(w * 0.8, 0.04, c[1]).at(0, h * 0.35, 0)};
             for (int i = 0; i < 3; ++i) {
                 // 2.0944 is a third of a full turn in radians, which spaces the three legs
                 // evenly. The angles given to turn are in degrees, so the two must not be mixed.
                 const double a = i * 2.0944;
                 // The 6 degree tilt is shared between X and Z by the sine and cosine of the leg's
                 // own angle. The tilt axis is then at right angles to the leg's direction from
                 // the centre, so each leg leans along its own radius.
                 p.push_back(cyl(0.05, h * 0.86, c[1]).at(std::cos(a) * w * 0.3, h * 0.43, std::sin(a) * w * 0.3).turn(std::sin(a) * 6, 0, -std::cos(a) * 6));
             }
             return p;
         }},
        {"floor_lamp",
         [](double w, double h, double, const Colors& c) {
             // The foot has a fixed thickness of 0.05 and therefore a fixed centre at 0.025,
             // independent of the lamp's height. The pole, up to 0.74h, ends inside the shade,
             // which starts at 0.70h.
             return Parts{cyl(w * 0.7, 0.05, c[1]).at(0, 0.025, 0), cyl(0.05, h * 0.72, c[1]).at(0, h * 0.38, 0),
                          cone(w, h * 0.28, c[0]).at(0, h * 0.84, 0).turn(0, 0, 0),
                          cyl(w * 0.98, h * 0.03, shade(c[0], -0.15)).at(0, h * 0.72, 0),
                          ball(w * 0.3, "#FFF6C8").at(0, h * 0.74, 0)};
         }},
        {"toilet_roll",
         [](double w, double h, double, const Colors& c) {
             // The darker core is the full height while the paper stops at 0.98h, so the core
             // shows at the top as the hole of the roll without any hollow shape.
             return Parts{cyl(w, h * 0.98, c[0]).at(0, h * 0.49, 0), cyl(w * 0.36, h * 1.0, shade(c[1], -0.3)).at(0, h * 0.5, 0),
                          box(w * 0.5, h * 0.5, 0.01, c[0]).at(0, h * 0.3, w * 0.5).turn(12, 0, 0)};
         }},
        {"bucket",
         [](double w, double h, double, const Colors& c) {
             // The body is a solid cylinder ending at 0.86h. The pale thin disc centred on that
             // height stands in for the open inside, and the ring just above it forms the rim.
             return Parts{cyl(w * 0.86, h * 0.86, c[0]).at(0, h * 0.43, 0),
                          ring(w, 0.06, shade(c[0], -0.15)).at(0, h * 0.88, 0),
                          cyl(w * 0.8, 0.02, shade(c[0], 0.4)).at(0, h * 0.86, 0),
                          ring(w * 0.9, 0.03, c[1]).at(0, h * 0.9, 0).turn(90, 0, 0).at(0, h * 0.9, 0)};
         }},
        {"vase",
         [](double w, double h, double, const Colors& c) {
             // The cone is turned by 180 degrees so that its wide end faces up and forms the lip.
             // Body, neck and lip overlap in height (0 to 0.62h, 0.57h to 0.87h, 0.85h to 0.99h)
             // to read as one piece.
             return Parts{egg(w, h * 0.62, w, c[0]).at(0, h * 0.31, 0), cyl(w * 0.42, h * 0.3, c[0]).at(0, h * 0.72, 0),
                          cone(w * 0.7, h * 0.14, c[0]).at(0, h * 0.92, 0).turn(180, 0, 0),
                          ring(w * 0.92, 0.05, c[1]).at(0, h * 0.34, 0), ring(w * 0.52, 0.04, pick(c, 2)).at(0, h * 0.62, 0),
                          ball(w * 0.3, "#F7A1C4").at(0, h * 0.96, 0)};
         }},
        {"teapot",
         [](double w, double h, double, const Colors& c) {
             // Sizing everything from the smaller of width and height keeps the pot's proportions;
             // a wider box leaves room around it instead of stretching it.
             const double r = std::min(w, h);
             // The spout leans out on the positive X side and the handle sits opposite. A ring
             // lies flat until it is turned, so the 90 degrees about X stand the handle upright.
             return Parts{egg(r * 0.76, r * 0.62, r * 0.76, c[0]).at(0, r * 0.33, 0),
                          cyl(r * 0.44, 0.03, c[1]).at(0, r * 0.64, 0), ball(r * 0.14, c[1]).at(0, r * 0.7, 0),
                          cone(r * 0.14, r * 0.34, c[0]).at(r * 0.38, r * 0.42, 0).turn(0, 0, -55),
                          ring(r * 0.3, 0.05, c[0]).at(-r * 0.38, r * 0.36, 0).turn(90, 0, 0)};
         }},
        {"cushion",
         [](double w, double h, double d, const Colors& c) {
             // Two slabs make the plump shape: the full-size one spans 0.05h to 0.85h, and a
             // smaller, lighter one spans 0 to 0.92h, so it bulges out above and below the middle.
             return Parts{rbox(w, h * 0.8, d, c[0]).at(0, h * 0.45, 0), rbox(w * 0.8, h * 0.92, d * 0.8, shade(c[0], 0.1)).at(0, h * 0.46, 0),
                          ball(h * 0.3, c[1]).at(0, h * 0.9, 0)};
         }},
        {"laundry_basket",
         [](double w, double h, double, const Colors& c) {
             // The laundry is an egg centred at 0.82h, near the basket's top at 0.8h. Its lower
             // half is hidden in the solid body and the upper half appears as a heap.
             return Parts{cyl(w * 0.9, h * 0.8, c[0]).at(0, h * 0.4, 0),
                          ring(w, 0.06, shade(c[0], -0.2)).at(0, h * 0.8, 0), ring(w * 0.9, 0.04, shade(c[0], -0.2)).at(0, h * 0.45, 0),
                          egg(w * 0.7, h * 0.35, w * 0.7, c[1]).at(0, h * 0.82, 0), egg(w * 0.35, h * 0.2, w * 0.4, "#F4A7B9").at(w * 0.12, h * 0.92, 0)};
         }},
        {"kettle",
         [](double w, double h, double, const Colors& c) {
             // The body starts at 0.08h, slightly below the top of the base at 0.1h, so the
             // rounded underside sinks into it.
             return Parts{cyl(w * 0.95, h * 0.1, c[1]).at(0, h * 0.05, 0), egg(w * 0.86, h * 0.68, w * 0.86, c[0]).at(0, h * 0.42, 0),
                          cyl(w * 0.5, h * 0.06, c[1]).at(0, h * 0.72, 0),
                          ring(w * 0.5, 0.05, c[1]).at(0, h * 0.84, 0).turn(90, 0, 0),
                          cone(w * 0.16, h * 0.3, c[0]).at(w * 0.34, h * 0.42, 0).turn(0, 0, -60)};
         }},
        {"washing_machine",
         [](double w, double h, double d, const Colors& c) {
             // Front details are centred on the face at d * 0.5, so half of their thickness sinks
             // in and half stands out. The display is moved on to d * 0.51 because at the panel's
             // own position, with the same thickness of 0.02, their front faces would coincide.
             return Parts{rbox(w, h, d, c[0]).at(0, h * 0.5, 0), box(w * 0.96, h * 0.16, 0.02, shade(c[0], -0.08)).at(0, h * 0.88, d * 0.5),
                          box(w * 0.28, h * 0.08, 0.02, Black).at(-w * 0.22, h * 0.88, d * 0.51),
                          cyl(0.07, 0.03, c[1]).at(w * 0.26, h * 0.88, d * 0.5).turn(90, 0, 0),
                          ring(w * 0.74, 0.07, Steel).at(0, h * 0.44, d * 0.5).turn(90, 0, 0),
                          cyl(w * 0.56, 0.03, c[1]).at(0, h * 0.44, d * 0.5).turn(90, 0, 0),
                          cyl(w * 0.36, 0.035, shade(c[1], 0.35)).at(-0.03, h * 0.47, d * 0.5).turn(90, 0, 0)};
         }},
        {"books_stack",
         [](double w, double h, double d, const Colors& c) {
             Parts p;
             // Each book gets an equal quarter of the height. The turns array needs one entry per
             // book, so it must grow together with the loop bound.
             const double t = h / 4;
             const double turns[] = {0, 8, -5, 12};
             for (int i = 0; i < 4; ++i) {
                 // Three colours serve four books, so the top book repeats the first one's colour.
                 const std::string col = pick(c, static_cast<size_t>(i % 3));
                 // Books shrink toward the top: the fourth has 1 - 0.24 = 0.76 of the width and 1
                 // - 0.18 = 0.82 of the depth.
                 const double bw = w * (1.0 - 0.08 * i), bd = d * (1.0 - 0.06 * i);
                 // A book is three boxes given the same turn; a different angle on one would twist
                 // it out of the book. The page block is slightly deeper but lower than the cover,
                 // so it shows at front and back as a pale strip with cover above and below.
                 p.push_back(box(bw, t * 0.92, bd, col).at(0, t * (i + 0.5), 0).turn(0, turns[i], 0));
                 p.push_back(box(bw * 0.94, t * 0.7, bd * 1.01, "#FFF8E7").at(0.02 * (i % 2), t * (i + 0.5), 0).turn(0, turns[i], 0));
                 p.push_back(box(bw * 1.01, t * 0.92, bd * 0.9, col).at(-0.01, t * (i + 0.5), 0).turn(0, turns[i], 0));
             }
             return p;
         }},
        {"suitcase",
         [](double w, double h, double d, const Colors& c) {
             // Details wrap the body by being a little deeper: the band at 1.01d shows over the
             // body and the two straps at 1.02d show over the band.
             return Parts{rbox(w, h * 0.82, d, c[0]).at(0, h * 0.43, 0), box(w * 1.01, 0.04, d * 1.01, c[1]).at(0, h * 0.43, 0),
                          box(0.05, h * 0.8, d * 1.02, shade(c[0], -0.25)).at(-w * 0.25, h * 0.43, 0),
                          box(0.05, h * 0.8, d * 1.02, shade(c[0], -0.25)).at(w * 0.25, h * 0.43, 0),
                          box(w * 0.3, 0.04, 0.05, Dark).at(0, h * 0.97, 0), box(0.04, h * 0.14, 0.05, Dark).at(-w * 0.15, h * 0.9, 0),
                          box(0.04, h * 0.14, 0.05, Dark).at(w * 0.15, h * 0.9, 0),
                          cyl(0.06, 0.04, Black).at(-w * 0.4, 0.03, d * 0.3).turn(0, 0, 90), cyl(0.06, 0.04, Black).at(w * 0.4, 0.03, d * 0.3).turn(0, 0, 90)};
         }},
        {"rubber_duck",
         [](double w, double h, double, const Colors& c) {
             const double r = std::min(w, h);
             // Beak and eyes lie at positive Z and the tail at negative Z, so the duck looks
             // toward the camera.
             return Parts{egg(r * 0.9, r * 0.6, r * 0.72, c[0]).at(0, r * 0.3, -r * 0.05), ball(r * 0.46, c[0]).at(0, r * 0.72, r * 0.14),
                          egg(r * 0.26, r * 0.1, r * 0.26, c[1]).at(0, r * 0.68, r * 0.4),
                          ball(r * 0.08, Black).at(-r * 0.12, r * 0.8, r * 0.32), ball(r * 0.08, Black).at(r * 0.12, r * 0.8, r * 0.32),
                          egg(r * 0.2, r * 0.18, r * 0.26, shade(c[0], -0.1)).at(0, r * 0.45, -r * 0.42).turn(-30, 0, 0)};
         }},
        {"toy_car",
         [](double w, double h, double d, const Colors& c) {
             // The lights sit at the positive X end, so the car shows its side to the camera. The
             // glass block is shorter and lower than the cabin but deeper, 0.82d against 0.8d, and
             // therefore appears just as windows on the two sides.
             Parts p{rbox(w, h * 0.38, d * 0.9, c[0]).at(0, h * 0.38, 0), rbox(w * 0.52, h * 0.34, d * 0.8, c[0]).at(-w * 0.04, h * 0.72, 0),
                     box(w * 0.44, h * 0.24, d * 0.82, Glass).at(-w * 0.04, h * 0.72, 0),
                     box(0.02, h * 0.1, d * 0.2, "#FFF3B0").at(w * 0.5, h * 0.42, d * 0.28), box(0.02, h * 0.1, d * 0.2, "#FFF3B0").at(w * 0.5, h * 0.42, -d * 0.28)};
             for (double x : {-1.0, 1.0})
                 for (double z : {-1.0, 1.0}) {
                     // The quarter turn about X lays the cylinder's axis along Z to make a wheel.
                     // Its diameter is 0.4h and its centre at 0.2h, which puts it on the floor.
                     p.push_back(cyl(h * 0.4, d * 0.14, c[1]).at(x * w * 0.3, h * 0.2, z * d * 0.43).turn(90, 0, 0));
                     // The hub shares the wheel's centre but is 0.15d wide against 0.14d, so it
                     // stands out by 0.005d on both faces.
                     p.push_back(cyl(h * 0.18, d * 0.15, Steel).at(x * w * 0.3, h * 0.2, z * d * 0.43).turn(90, 0, 0));
                 }
             return p;
         }},
        {"teddy_bear",
         [](double w, double h, double d, const Colors& c) {
             const std::string fur = c[0], muzzle = c[1];
             // The belly patch reaches 0.14d + 0.28d = 0.42d toward the front, while the body
             // reaches 0.4d, so the patch breaks the surface there and stays inside elsewhere
             // along the centre line.
             return Parts{egg(w * 0.8, h * 0.5, d * 0.8, fur).at(0, h * 0.3, 0), egg(w * 0.54, h * 0.38, d * 0.56, muzzle).at(0, h * 0.3, d * 0.14),
                          ball(h * 0.4, fur).at(0, h * 0.74, 0.01), ball(h * 0.15, fur).at(-h * 0.16, h * 0.92, 0), ball(h * 0.15, fur).at(h * 0.16, h * 0.92, 0),
                          ball(h * 0.08, muzzle).at(-h * 0.16, h * 0.92, 0.03), ball(h * 0.08, muzzle).at(h * 0.16, h * 0.92, 0.03),
                          egg(h * 0.17, h * 0.12, h * 0.12, muzzle).at(0, h * 0.69, h * 0.17), ball(h * 0.06, Black).at(0, h * 0.72, h * 0.22),
                          ball(h * 0.05, Black).at(-h * 0.08, h * 0.79, h * 0.17), ball(h * 0.05, Black).at(h * 0.08, h * 0.79, h * 0.17),
                          capsule(h * 0.16, h * 0.3, fur).at(-w * 0.4, h * 0.36, 0.02).turn(0, 0, -30), capsule(h * 0.16, h * 0.3, fur).at(w * 0.4, h * 0.36, 0.02).turn(0, 0, 30),
                          capsule(h * 0.18, h * 0.3, fur).at(-w * 0.2, h * 0.1, d * 0.25).turn(80, 0, 0), capsule(h * 0.18, h * 0.3, fur).at(w * 0.2, h * 0.1, d * 0.25).turn(80, 0, 0),
                          ring(h * 0.2, 0.04, "#E63946").at(0, h * 0.56, 0.02)};
         }},
        {"fire_extinguisher",
         [](double w, double h, double, const Colors& c) {
             // Depth is ignored here, so the label is placed at w * 0.4, the radius of a body that
             // is 0.8w across.
             return Parts{capsule(w * 0.8, h * 0.8, c[0]).at(0, h * 0.42, 0), cyl(w * 0.3, h * 0.1, c[1]).at(0, h * 0.85, 0),
                          box(w * 0.6, 0.04, 0.05, c[1]).at(w * 0.1, h * 0.93, 0).turn(0, 0, -10),
                          cyl(0.04, h * 0.5, c[1]).at(w * 0.38, h * 0.6, w * 0.1).turn(0, 0, 8),
                          box(w * 0.5, h * 0.2, 0.01, White).at(0, h * 0.45, w * 0.4)};
         }},
        {"water_cooler",
         [](double w, double h, double, const Colors& c) {
             // The body is as deep as it is wide, hence the taps at w * 0.5 on its front. The cone
             // turned upside down narrows the bottle into the body, whose top at 0.62h lies within
             // the cone's 0.60h to 0.68h.
             return Parts{rbox(w, h * 0.62, w, c[1]).at(0, h * 0.31, 0), box(w * 0.5, h * 0.12, 0.03, shade(c[1], -0.15)).at(0, h * 0.44, w * 0.49),
                          box(0.06, 0.06, 0.06, "#1E88E5").at(-0.08, h * 0.5, w * 0.5), box(0.06, 0.06, 0.06, "#E53935").at(0.08, h * 0.5, w * 0.5),
                          cyl(w * 0.86, h * 0.3, c[0]).at(0, h * 0.8, 0), cone(w * 0.86, h * 0.08, c[0]).at(0, h * 0.64, 0).turn(180, 0, 0),
                          ring(w * 0.84, 0.03, shade(c[0], 0.3)).at(0, h * 0.8, 0)};
         }},
        {"globe",
         [](double w, double h, double, const Colors& c) {
             const double r = std::min(w, h);
             // The land patches are eggs centred inside the sphere, so just their outer parts show
             // on its surface. The frame ring is 0.9r across against the sphere's 0.72r and so
             // runs clear around it.
             return Parts{cyl(r * 0.5, 0.04, c[2]).at(0, 0.02, 0), cyl(0.04, r * 0.2, c[2]).at(0, r * 0.12, 0),
                          ball(r * 0.72, c[0]).at(0, r * 0.6, 0), egg(r * 0.36, r * 0.3, r * 0.2, c[1]).at(-r * 0.12, r * 0.7, r * 0.22),
                          egg(r * 0.24, r * 0.34, r * 0.2, c[1]).at(r * 0.18, r * 0.5, r * 0.24),
                          ring(r * 0.9, 0.03, shade(c[2], -0.1)).at(0, r * 0.6, 0).turn(90, 0, 23)};
         }},
        {"traffic_cone",
         [](double w, double h, double, const Colors& c) {
             // Each stripe must be wider than the cone where its lower edge sits. A cone 0.76w
             // wide that tapers to a point from 0.06h to h is about 0.44w wide at 0.45h and 0.24w
             // at 0.70h; the stripes there are 0.47w and 0.3w.
             return Parts{box(w, h * 0.06, w, shade(c[0], -0.2)).at(0, h * 0.03, 0), cone(w * 0.76, h * 0.94, c[0]).at(0, h * 0.53, 0),
                          cyl(w * 0.47, h * 0.1, c[1]).at(0, h * 0.5, 0), cyl(w * 0.3, h * 0.08, c[1]).at(0, h * 0.74, 0)};
         }},
        {"shopping_basket",
         [](double w, double h, double d, const Colors& c) {
             // The basket is a solid box with a dark slab near its top that reads as the inside.
             // The slab's top is at 0.69h + 0.01 and the box's at 0.7h, so the slab shows as long
             // as the height is below 1.
             Parts p{box(w, h * 0.7, d, c[0]).at(0, h * 0.35, 0), box(w * 0.9, 0.02, d * 0.86, shade(c[0], -0.35)).at(0, h * 0.69, 0)};
             for (double x : {-0.3, 0.0, 0.3}) p.push_back(box(w * 0.12, h * 0.35, 0.01, shade(c[0], -0.3)).at(x * w, h * 0.35, d * 0.5));
             p.push_back(box(0.04, h * 0.3, 0.04, c[1]).at(-w * 0.3, h * 0.84, 0));
             p.push_back(box(0.04, h * 0.3, 0.04, c[1]).at(w * 0.3, h * 0.84, 0));
             // The bar is 0.64w long so that it covers the posts, which are centred at 0.3w either
             // side.
             p.push_back(box(w * 0.64, 0.04, 0.04, c[1]).at(0, h * 0.98, 0));
             p.push_back(box(w * 0.3, h * 0.2, d * 0.3, "#FFD166").at(-w * 0.18, h * 0.75, 0));
             p.push_back(ball(h * 0.3, "#8AC926").at(w * 0.2, h * 0.78, 0));
             return p;
         }},
        {"fruit_crate",
         [](double w, double h, double d, const Colors& c) {
             Parts p;
             // Two rows of slats are centred at these heights. With slats 0.22h tall they cover
             // 0.01h to 0.23h and 0.31h to 0.53h, leaving an open gap of 0.08h.
             for (double y : {0.12, 0.42}) {
                 p.push_back(box(w, h * 0.22, 0.03, c[0]).at(0, h * y, d * 0.485));
                 p.push_back(box(w, h * 0.22, 0.03, c[0]).at(0, h * y, -d * 0.485));
                 p.push_back(box(0.03, h * 0.22, d, c[0]).at(w * 0.485, h * y, 0));
                 p.push_back(box(0.03, h * 0.22, d, c[0]).at(-w * 0.485, h * y, 0));
             }
             p.push_back(box(w * 0.96, h * 0.05, d * 0.96, shade(c[0], -0.3)).at(0, h * 0.05, 0));
             for (int i = 0; i < 3; ++i)
                 for (int k = 0; k < 2; ++k)
                     p.push_back(ball(h * 0.42, (i + k) % 2 ? c[1] : pick(c, 2)).at((i - 1) * w * 0.3, h * 0.72, (k - 0.5) * d * 0.46));
             return p;
         }},
        {"milk_churn",
         [](double w, double h, double, const Colors& c) {
             // The cone spans 0.6h to 0.8h, joining the wide body to the narrow neck that starts
             // at 0.76h. The two side rings are stood up with an extra quarter turn about Y.
             return Parts{cyl(w, h * 0.6, c[0]).at(0, h * 0.3, 0), cone(w, h * 0.2, c[0]).at(0, h * 0.7, 0),
                          cyl(w * 0.5, h * 0.16, c[0]).at(0, h * 0.84, 0), cyl(w * 0.6, h * 0.06, c[1]).at(0, h * 0.95, 0),
                          ring(w * 1.0, 0.05, c[1]).at(0, h * 0.36, 0), ring(w * 0.4, 0.04, Steel).at(-w * 0.38, h * 0.72, 0).turn(90, 90, 0),
                          ring(w * 0.4, 0.04, Steel).at(w * 0.38, h * 0.72, 0).turn(90, 90, 0)};
         }},
        {"pumpkin",
         [](double w, double h, double d, const Colors& c) {
             Parts p;
             // Each egg is longer in depth than in width for similar box sides, so it gives two
             // opposite ribs. Four of them in steps of 45 degrees cover the full circle with
             // eight; a step of 90 would lay the later ones over the earlier.
             for (int i = 0; i < 4; ++i)
                 p.push_back(egg(w * 0.62, h * 0.82, d * 1.0, i % 2 ? c[0] : shade(c[0], -0.08)).at(0, h * 0.42, 0).turn(0, i * 45.0, 0));
             p.push_back(cyl(w * 0.14, h * 0.22, "#6B4226").at(0, h * 0.88, 0).turn(0, 0, 12));
             p.push_back(egg(w * 0.3, 0.04, w * 0.16, c[1]).at(w * 0.12, h * 0.84, 0).turn(0, 30, 0));
             return p;
         }},
        {"mannequin_bust",
         [](double w, double h, double d, const Colors& c) {
             // Pole, body, chest, neck and head overlap their neighbours in height, for example
             // the pole's end at 0.42h and the body's start at 0.40h, so rescaling the height
             // opens no gap between them.
             return Parts{cyl(w * 0.7, 0.04, c[1]).at(0, 0.02, 0), cyl(0.05, h * 0.4, c[1]).at(0, h * 0.22, 0),
                          egg(w * 0.78, h * 0.3, d * 0.8, c[0]).at(0, h * 0.55, 0), egg(w * 0.98, h * 0.22, d * 0.9, c[0]).at(0, h * 0.72, 0),
                          cyl(w * 0.26, h * 0.1, c[0]).at(0, h * 0.86, 0), ball(w * 0.3, c[1]).at(0, h * 0.94, 0),
                          box(w * 0.6, 0.03, 0.02, "#E63946").at(0, h * 0.62, d * 0.42).turn(0, 0, 20)};
         }},
        {"folded_clothes",
         [](double w, double h, double d, const Colors& c) {
             Parts p;
             for (int i = 0; i < 3; ++i) {
                 const double t = h / 3;
                 // Each garment fills 0.9 of its third of the height and is 5 percent smaller than
                 // the one below. The expression (i - 1) * 5 turns them by -5, 0 and 5 degrees for
                 // an untidy pile.
                 p.push_back(rbox(w * (1 - 0.05 * i), t * 0.9, d * (1 - 0.05 * i), pick(c, static_cast<size_t>(i))).at(0.01 * i, t * (i + 0.5), 0).turn(0, (i - 1) * 5.0, 0));
                 // The fold line has the garment's depth plus 0.01, so it stands out by 0.005 at
                 // front and back. It repeats the garment's turn to stay parallel with it.
                 p.push_back(box(w * 0.8, 0.01, d * (1.0 - 0.05 * i) + 0.01, shade(pick(c, static_cast<size_t>(i)), -0.15)).at(0, t * (i + 0.5), 0).turn(0, (i - 1) * 5.0, 0));
             }
             return p;
         }},
        {"shoe_box",
         [](double w, double h, double d, const Colors& c) {
             // The lid is 1.04 times the box and starts at 0.70h, below the box's top at 0.8h, so
             // it overlaps like a real lid. Its front is at 0.52d, which is why its label sits
             // farther out than the one on the box.
             return Parts{box(w, h * 0.8, d, c[0]).at(0, h * 0.4, 0), box(w * 1.04, h * 0.3, d * 1.04, shade(c[0], 0.12)).at(0, h * 0.85, 0),
                          box(w * 0.4, h * 0.3, 0.01, c[1]).at(0, h * 0.85, d * 0.525), box(w * 0.5, h * 0.24, 0.01, c[1]).at(0, h * 0.38, d * 0.5)};
         }},
        {"hat_stand",
         [](double w, double h, double, const Colors& c) {
             Parts p{cyl(w * 0.8, 0.05, c[0]).at(0, 0.025, 0), cyl(0.06, h * 0.92, c[0]).at(0, h * 0.47, 0), ball(0.1, c[0]).at(0, h * 0.96, 0)};
             for (int i = 0; i < 4; ++i) {
                 // 1.5708 is a quarter turn in radians. The hooks use the same sine and cosine
                 // split as the stool's legs, here with 50 degrees, so that they lean along their
                 // own radius.
                 const double a = i * 1.5708;
                 p.push_back(cyl(0.03, w * 0.3, c[0]).at(std::cos(a) * w * 0.12, h * 0.85, std::sin(a) * w * 0.12).turn(std::sin(a) * 50, 0, -std::cos(a) * 50));
             }
             // Brim and crown of the hat share one tilt of -15 degrees; changing one alone would
             // split the hat.
             p.push_back(cyl(w * 0.5, 0.03, c[1]).at(w * 0.2, h * 0.8, 0).turn(0, 0, -15));
             p.push_back(cyl(w * 0.3, h * 0.1, c[1]).at(w * 0.2, h * 0.85, 0).turn(0, 0, -15));
             p.push_back(box(w * 0.3, h * 0.3, 0.04, "#3A86FF").at(-w * 0.18, h * 0.7, 0.04).turn(0, 0, 5));
             return p;
         }},
        {"arcade_stool",
         [](double w, double h, double, const Colors& c) {
             return Parts{cyl(w * 0.8, 0.05, c[1]).at(0, 0.025, 0), cyl(0.07, h * 0.8, Steel).at(0, h * 0.42, 0),
                          ring(w * 0.6, 0.04, Steel).at(0, h * 0.35, 0), cyl(w, h * 0.12, c[0]).at(0, h * 0.88, 0),
                          ring(w * 1.0, h * 0.08, shade(c[0], -0.25)).at(0, h * 0.86, 0)};
         }},
        {"mini_cabinet",
         [](double w, double h, double d, const Colors& c) {
             // The lower and upper blocks differ in depth but both have their backs at -0.5d. The
             // upper front therefore ends at 0.1d and the lower one at 0.3d, which leaves a ledge
             // for the controls.
             return Parts{box(w, h * 0.6, d * 0.8, c[1]).at(0, h * 0.3, -d * 0.1), box(w, h * 0.4, d * 0.6, c[1]).at(0, h * 0.78, -d * 0.2),
                          box(w * 0.8, h * 0.28, 0.03, "#101830").at(0, h * 0.76, d * 0.1 + 0.01).turn(-12, 0, 0),
                          box(w * 0.6, h * 0.18, 0.02, c[0]).at(0, h * 0.78, d * 0.12 + 0.01).turn(-12, 0, 0),
                          box(w, h * 0.1, d * 0.3, c[2]).at(0, h * 0.94, -d * 0.2), box(w, 0.06, d * 0.4, Dark).at(0, h * 0.6, d * 0.28).turn(15, 0, 0),
                          cyl(0.03, 0.1, Black).at(-w * 0.2, h * 0.64, d * 0.3), ball(0.06, "#E63946").at(-w * 0.2, h * 0.69, d * 0.3),
                          cyl(0.07, 0.03, "#FFD60A").at(w * 0.1, h * 0.63, d * 0.3), cyl(0.07, 0.03, "#06D6A0").at(w * 0.25, h * 0.63, d * 0.28),
                          box(w * 0.3, h * 0.08, 0.02, "#FFD60A").at(0, h * 0.25, d * 0.31)};
         }},
        {"popcorn_machine",
         [](double w, double h, double d, const Colors& c) {
             // The popcorn block is 0.92 of the footprint and the pane block 0.9, so the popcorn
             // shows around it up to 0.58h. Its lower edge meets the base's top at 0.42h.
             return Parts{box(w, h * 0.42, d, c[0]).at(0, h * 0.21, 0), box(w * 0.9, h * 0.4, d * 0.9, "#FFF3C4").at(0, h * 0.62, 0),
                          box(w * 0.92, h * 0.16, d * 0.92, "#FFE08A").at(0, h * 0.5, 0),
                          box(0.04, h * 0.42, 0.04, c[0]).at(-w * 0.45, h * 0.63, d * 0.45), box(0.04, h * 0.42, 0.04, c[0]).at(w * 0.45, h * 0.63, d * 0.45),
                          box(0.04, h * 0.42, 0.04, c[0]).at(-w * 0.45, h * 0.63, -d * 0.45), box(0.04, h * 0.42, 0.04, c[0]).at(w * 0.45, h * 0.63, -d * 0.45),
                          box(w, h * 0.1, d, c[0]).at(0, h * 0.89, 0), cone(w * 0.5, h * 0.08, c[1]).at(0, h * 0.97, 0),
                          box(w * 0.6, h * 0.12, 0.01, c[1]).at(0, h * 0.25, d * 0.5)};
         }},
        {"gumball_machine",
         [](double w, double h, double, const Colors& c) {
             Parts p{cyl(w * 0.8, h * 0.06, c[0]).at(0, h * 0.03, 0), cyl(w * 0.3, h * 0.3, c[0]).at(0, h * 0.2, 0),
                     box(w * 0.6, h * 0.2, w * 0.6, c[0]).at(0, h * 0.42, 0), box(w * 0.18, h * 0.06, 0.03, Steel).at(0, h * 0.44, w * 0.3),
                     ball(w * 0.92, c[1]).at(0, h * 0.74, 0), cyl(w * 0.4, h * 0.06, c[0]).at(0, h * 0.98, 0)};
             // The list must hold one colour per turn of the loop below, which reads it by the
             // loop index.
             const char* gum[] = {"#FF595E", "#FFCA3A", "#8AC926", "#1982C4", "#F72585", "#FFFFFF"};
             for (int i = 0; i < 6; ++i) {
                 // 1.047 is about a sixth of a full turn in radians, matching the six balls. Even
                 // and odd balls sit at 0.66h and 0.71h so the circle looks less regular.
                 const double a = i * 1.047;
                 p.push_back(ball(w * 0.2, gum[i]).at(std::cos(a) * w * 0.28, h * (0.66 + 0.05 * (i % 2)), std::sin(a) * w * 0.28 + 0.04));
             }
             return p;
         }},
        {"cake_stand",
         [](double w, double h, double, const Colors& c) {
             // The layers build on each other: the plate lies at 0.24h, the cake covers 0.26h to
             // 0.60h and the icing is centred on the cake's top. Changing the cake's height means
             // moving what lies above it.
             return Parts{cyl(w * 0.5, 0.03, c[1]).at(0, 0.015, 0), cyl(0.04, h * 0.2, c[1]).at(0, h * 0.12, 0),
                          cyl(w, 0.03, c[1]).at(0, h * 0.24, 0), cyl(w * 0.8, h * 0.34, c[0]).at(0, h * 0.43, 0),
                          cyl(w * 0.82, h * 0.06, White).at(0, h * 0.6, 0), ring(w * 0.82, 0.04, "#FF8FAB").at(0, h * 0.32, 0),
                          ball(w * 0.2, "#E63946").at(0, h * 0.68, 0), cone(w * 0.85, h * 0.3, "#DFF3FF").at(0, h * 0.8, 0)};
         }},
        {"coffee_machine",
         [](double w, double h, double d, const Colors& c) {
             return Parts{box(w, h * 0.1, d, c[0]).at(0, h * 0.05, 0), box(w, h * 0.9, d * 0.4, c[0]).at(0, h * 0.55, -d * 0.3),
                          box(w, h * 0.24, d, c[0]).at(0, h * 0.88, 0), box(w * 0.9, h * 0.06, d * 0.9, c[1]).at(0, h * 0.72, 0.02),
                          box(w * 0.6, h * 0.14, 0.02, "#1B263B").at(0, h * 0.88, d * 0.5), cyl(w * 0.16, h * 0.1, Steel).at(0, h * 0.7, d * 0.15),
                          cyl(w * 0.34, h * 0.24, White).at(0, h * 0.22, d * 0.15), cyl(w * 0.3, 0.02, "#6F4518").at(0, h * 0.335, d * 0.15),
                          ring(w * 0.16, 0.04, White).at(w * 0.2, h * 0.23, d * 0.15).turn(90, 0, 0)};
         }},
        {"plate_stack",
         [](double w, double h, double, const Colors& c) {
             Parts p;
             const int n = 6;
             for (int i = 0; i < n; ++i) {
                 // Each plate fills 0.7 of its slot, which leaves visible gaps, and the top plate
                 // alone has the full width. The slot height follows from n, so the stack fits the
                 // height for other counts too.
                 p.push_back(cyl(w * (i == n - 1 ? 1.0 : 0.96), h / n * 0.7, c[0]).at(0, h / n * (i + 0.5), 0));
                 p.push_back(ring(w * 0.98, h / n * 0.3, c[1]).at(0, h / n * (i + 0.5), 0));
             }
             return p;
         }},
        {"candelabra",
         [](double w, double h, double, const Colors& c) {
             Parts p{cyl(w * 0.6, 0.05, c[0]).at(0, 0.025, 0), cyl(0.05, h * 0.55, c[0]).at(0, h * 0.3, 0),
                     box(w * 0.9, 0.04, 0.04, c[0]).at(0, h * 0.55, 0)};
             for (double x : {-0.42, 0.0, 0.42}) {
                 // The comparison with 0.0 is exact and reliable because x is taken straight from
                 // the list, not calculated. The middle candle stands higher: its candle covers
                 // 0.69h to 0.91h, those at the sides 0.59h to 0.81h.
                 const double top = x == 0.0 ? 0.7 : 0.6;
                 p.push_back(cyl(0.1, 0.04, c[0]).at(x * w, h * top - 0.02, 0));
                 p.push_back(cyl(0.06, h * 0.22, c[1]).at(x * w, h * (top + 0.1), 0));
                 p.push_back(cone(0.05, 0.08, "#FF9F1C").at(x * w, h * (top + 0.24), 0));
             }
             // These short posts cover 0.49h to 0.61h and link the crossbar at 0.55h with the side
             // holders at about 0.6h.
             p.push_back(box(0.04, h * 0.12, 0.04, c[0]).at(-w * 0.42, h * 0.55, 0));
             p.push_back(box(0.04, h * 0.12, 0.04, c[0]).at(w * 0.42, h * 0.55, 0));
             return p;
         }},
        {"barrel",
         [](double w, double h, double, const Colors& c) {
             // The belly is an egg of the full width laid over a cylinder of 0.88w. The egg covers
             // 0.1h to 0.9h, so the ends keep the cylinder's flat, narrower rim.
             return Parts{cyl(w * 0.88, h, c[0]).at(0, h * 0.5, 0), egg(w, h * 0.8, w, c[0]).at(0, h * 0.5, 0),
                          ring(w * 0.98, 0.06, c[1]).at(0, h * 0.22, 0), ring(w * 0.98, 0.06, c[1]).at(0, h * 0.78, 0),
                          cyl(w * 0.86, 0.02, shade(c[0], 0.15)).at(0, h * 0.995, 0)};
         }},
        {"crate",
         [](double w, double h, double d, const Colors& c) {
             // The core is 0.96 of the box in each direction so that the boards added below have
             // something to stand out from.
             Parts p{box(w * 0.96, h * 0.96, d * 0.96, c[0]).at(0, h * 0.5, 0)};
             for (double z : {-1.0, 1.0}) {
                 p.push_back(box(w, h * 0.12, 0.04, c[1]).at(0, h * 0.06, z * d * 0.48));
                 p.push_back(box(w, h * 0.12, 0.04, c[1]).at(0, h * 0.94, z * d * 0.48));
                 p.push_back(box(w * 0.12, h, 0.04, c[1]).at(-w * 0.44, h * 0.5, z * d * 0.48));
                 p.push_back(box(w * 0.12, h, 0.04, c[1]).at(w * 0.44, h * 0.5, z * d * 0.48));
                 // At 45 degrees the centre line of a brace 1.12h long covers 1.12h * 0.707, about
                 // 0.79h, of the height, from 0.10h to 0.90h. Its ends thus reach into the rails,
                 // whose inner edges are at 0.12h and 0.88h.
                 p.push_back(box(w * 0.1, h * 1.12, 0.04, c[1]).at(0, h * 0.5, z * d * 0.48).turn(0, 0, 45));
             }
             for (double x : {-1.0, 1.0}) p.push_back(box(0.04, h * 0.2, d, c[1]).at(x * w * 0.48, h * 0.5, 0));
             return p;
         }},
        {"treasure_chest",
         [](double w, double h, double d, const Colors& c) {
             return Parts{box(w, h * 0.55, d, c[0]).at(0, h * 0.275, 0),
                          shape("cylinder", d, w, d, shade(c[0], 0.08)).at(0, h * 0.6, 0).turn(0, 0, 90),
                          box(w * 1.01, h * 0.06, d * 1.01, c[1]).at(0, h * 0.55, 0),
                          box(0.06, h * 0.55, d * 1.02, c[1]).at(-w * 0.3, h * 0.275, 0), box(0.06, h * 0.55, d * 1.02, c[1]).at(w * 0.3, h * 0.275, 0),
                          ring(d * 1.02, 0.06, c[1]).at(-w * 0.3, h * 0.6, 0).turn(0, 0, 90), ring(d * 1.02, 0.06, c[1]).at(w * 0.3, h * 0.6, 0).turn(0, 0, 90),
                          box(w * 0.14, h * 0.18, 0.04, c[1]).at(0, h * 0.5, d * 0.5), box(0.04, 0.06, 0.02, Black).at(0, h * 0.47, d * 0.52)};
         }},
        {"cannonball_stack",
         [](double w, double, double, const Colors& c) {
             Parts p;
             // r is a ball's full width, taken from the width alone. The prop's height is ignored:
             // the pile's top ball ends at 1.28r + 0.5r = 1.78r, about 0.75w.
             const double r = w * 0.42;
             for (int i = 0; i < 3; ++i) {
                 const double a = i * 2.0944 + 0.5;
                 // Centres at 0.6r from the middle and a third of a turn apart are 0.6r * 1.732,
                 // about 1.04r, from one another, so the three balls just miss touching.
                 p.push_back(ball(r, c[0]).at(std::cos(a) * r * 0.6, r * 0.5, std::sin(a) * r * 0.6));
             }
             p.push_back(ball(r, shade(c[0], 0.08)).at(0, r * 1.28, 0));
             p.push_back(ball(r * 0.2, c[1]).at(-r * 0.12, r * 1.5, r * 0.3));
             p.push_back(box(w, 0.04, w, "#8D6E63").at(0, 0.02, 0));
             return p;
         }},
        {"anchor",
         [](double w, double h, double d, const Colors& c) {
             return Parts{box(0.1, h * 0.72, d * 0.5, c[0]).at(0, h * 0.5, 0), ring(h * 0.18, d * 0.3, c[0]).at(0, h * 0.9, 0).turn(90, 0, 0),
                          box(w * 0.6, 0.08, d * 0.5, c[0]).at(0, h * 0.72, 0),
                          box(w * 0.5, 0.1, d * 0.5, c[0]).at(-w * 0.22, h * 0.2, 0).turn(0, 0, -30), box(w * 0.5, 0.1, d * 0.5, c[0]).at(w * 0.22, h * 0.2, 0).turn(0, 0, 30),
                          cone(0.16, 0.22, c[0]).at(-w * 0.44, h * 0.33, 0).turn(0, 0, 20), cone(0.16, 0.22, c[0]).at(w * 0.44, h * 0.33, 0).turn(0, 0, -20),
                          ball(0.14, c[1]).at(0, h * 0.08, 0), ring(h * 0.18, 0.04, "#D4A373").at(0.06, h * 0.55, 0).turn(0, 0, 70)};
         }},
        {"rope_coil",
         [](double w, double h, double, const Colors& c) {
             // Three flat rings of shrinking width overlap in height and alternate in colour to
             // suggest a coil, while the brown cylinder fills the hole in the lower part.
             return Parts{ring(w, h * 0.4, c[0]).at(0, h * 0.2, 0), ring(w * 0.9, h * 0.4, c[1]).at(0, h * 0.52, 0),
                          ring(w * 0.78, h * 0.36, c[0]).at(0, h * 0.8, 0), cyl(w * 0.3, h * 0.3, "#5D4037").at(0, h * 0.15, 0),
                          capsule(h * 0.3, w * 0.4, c[1]).at(w * 0.3, h * 0.15, w * 0.35).turn(90, 40, 0)};
         }},
        {"grain_sack",
         [](double w, double h, double d, const Colors& c) {
             return Parts{rbox(w, h * 0.7, d, c[0]).at(0, h * 0.36, 0), egg(w * 1.02, h * 0.3, d * 1.02, c[0]).at(0, h * 0.2, 0),
                          cyl(w * 0.36, h * 0.14, shade(c[0], -0.05)).at(0, h * 0.76, 0), ring(w * 0.4, 0.05, c[1]).at(0, h * 0.76, 0),
                          egg(w * 0.5, h * 0.16, d * 0.3, c[0]).at(-w * 0.12, h * 0.9, 0).turn(0, 0, 30),
                          egg(w * 0.5, h * 0.16, d * 0.3, c[0]).at(w * 0.12, h * 0.9, 0).turn(0, 0, -30),
                          box(w * 0.56, h * 0.26, 0.01, c[1]).at(0, h * 0.4, d * 0.5), box(w * 0.3, h * 0.05, 0.012, "#6B4226").at(0, h * 0.45, d * 0.5)};
         }},
        {"parrot_cage",
         [](double w, double h, double, const Colors& c) {
             Parts p{cyl(w, 0.06, c[0]).at(0, 0.03, 0), cone(w, h * 0.22, c[0]).at(0, h * 0.86, 0),
                     ring(w * 0.3, 0.04, c[0]).at(0, h * 0.98, 0).turn(90, 0, 0), ring(w, 0.04, c[0]).at(0, h * 0.4, 0)};
             for (int i = 0; i < 8; ++i) {
                 // 0.785 is about an eighth of a full turn in radians, one step for each of the
                 // eight bars. Their radius of 0.47w keeps them within the floor's edge at 0.5w.
                 const double a = i * 0.785;
                 p.push_back(cyl(0.025, h * 0.7, c[0]).at(std::cos(a) * w * 0.47, h * 0.4, std::sin(a) * w * 0.47));
             }
             p.push_back(cyl(0.025, w * 0.8, "#8D6E63").at(0, h * 0.35, 0).turn(0, 0, 90));
             p.push_back(egg(w * 0.3, h * 0.28, w * 0.26, c[1]).at(0, h * 0.5, 0));
             p.push_back(ball(w * 0.22, c[1]).at(0, h * 0.66, 0.02));
             // The quarter turn about X lays the beak's cone along Z, on the side of the head that
             // faces the camera.
             p.push_back(cone(0.07, 0.08, "#FFD166").at(0, h * 0.66, w * 0.14).turn(90, 0, 0));
             p.push_back(egg(w * 0.12, h * 0.22, w * 0.1, pick(c, 2)).at(0, h * 0.4, -w * 0.1).turn(-20, 0, 0));
             return p;
         }},
        {"helmet",
         [](double w, double h, double, const Colors& c) {
             const double r = std::min(w, h);
             // The slits and the crest use r like the shell, so they stay in place on it when the
             // box's width and height differ.
             return Parts{egg(r * 0.86, r * 1.0, r * 0.9, c[0]).at(0, r * 0.42, 0), box(r * 0.6, r * 0.06, 0.02, Black).at(0, r * 0.45, r * 0.44),
                          box(r * 0.06, r * 0.3, 0.02, Black).at(0, r * 0.3, r * 0.44), cyl(r * 0.9, r * 0.06, shade(c[0], -0.2)).at(0, r * 0.03, 0),
                          egg(r * 0.14, r * 0.4, r * 0.6, c[1]).at(0, r * 0.95, -0.02)};
         }},
        {"shield_stand",
         [](double w, double h, double d, const Colors& c) {
             return Parts{box(w * 0.7, 0.06, d, "#6D4C41").at(0, 0.03, 0), box(0.06, h * 0.5, 0.06, "#6D4C41").at(0, h * 0.25, -d * 0.2),
                          shape("cylinder", w * 0.95, 0.06, h * 0.68, c[0]).at(0, h * 0.6, 0.02).turn(90, 0, 0),
                          shape("cylinder", w * 0.8, 0.07, h * 0.55, shade(c[0], 0.1)).at(0, h * 0.6, 0.03).turn(90, 0, 0),
                          box(w * 0.16, h * 0.5, 0.02, c[1]).at(0, h * 0.6, 0.07), box(w * 0.7, h * 0.08, 0.02, c[1]).at(0, h * 0.68, 0.07),
                          ball(w * 0.14, c[1]).at(0, h * 0.68, 0.08)};
         }},
        {"cauldron",
         [](double w, double h, double, const Colors& c) {
             // The brew disc lies just below the rim ring's centre, and the bubbles are centred
             // slightly above it so that they appear half sunk.
             Parts p{egg(w, h * 0.9, w, c[0]).at(0, h * 0.48, 0), ring(w * 0.8, 0.08, shade(c[0], -0.2)).at(0, h * 0.86, 0),
                     cyl(w * 0.7, 0.03, c[1]).at(0, h * 0.85, 0), ball(w * 0.16, shade(c[1], 0.25)).at(-w * 0.1, h * 0.9, 0.05),
                     ball(w * 0.1, shade(c[1], 0.35)).at(w * 0.14, h * 0.92, -0.05)};
             for (int i = 0; i < 3; ++i) {
                 // The three feet are a third of a turn apart; the added 0.3 radians merely
                 // rotates the tripod as a whole.
                 const double a = i * 2.0944 + 0.3;
                 p.push_back(cyl(0.07, h * 0.2, c[0]).at(std::cos(a) * w * 0.3, h * 0.08, std::sin(a) * w * 0.3));
             }
             return p;
         }},
        {"lantern",
         [](double w, double h, double d, const Colors& c) {
             return Parts{box(w, h * 0.08, d, c[1]).at(0, h * 0.04, 0), box(w * 0.7, h * 0.6, d * 0.7, c[0]).at(0, h * 0.42, 0),
                          box(0.03, h * 0.6, 0.03, c[1]).at(-w * 0.4, h * 0.42, d * 0.4), box(0.03, h * 0.6, 0.03, c[1]).at(w * 0.4, h * 0.42, d * 0.4),
                          box(0.03, h * 0.6, 0.03, c[1]).at(-w * 0.4, h * 0.42, -d * 0.4), box(0.03, h * 0.6, 0.03, c[1]).at(w * 0.4, h * 0.42, -d * 0.4),
                          cone(w * 1.1, h * 0.2, c[1]).at(0, h * 0.82, 0), ring(w * 0.5, 0.04, c[1]).at(0, h * 0.95, 0).turn(90, 0, 0),
                          cone(w * 0.3, h * 0.25, "#FF9F1C").at(0, h * 0.36, 0)};
         }},
        {"log",
         [](double w, double h, double, const Colors& c) {
             // The cylinders lie along X after the quarter turn about Z. The pale one is narrower
             // but 1.01w long, so it appears at both ends as cut wood, standing out by 0.005w
             // inside a border of bark.
             return Parts{shape("cylinder", h, w, h, c[0]).at(0, h * 0.5, 0).turn(0, 0, 90),
                          shape("cylinder", h * 0.82, w * 1.01, h * 0.82, c[1]).at(0, h * 0.5, 0).turn(0, 0, 90),
                          shape("cylinder", h * 0.86, w * 0.985, h * 0.86, c[0]).at(0, h * 0.5, 0).turn(0, 0, 90),
                          cyl(h * 0.2, h * 0.3, c[0]).at(w * 0.1, h * 0.9, 0).turn(0, 0, 20),
                          egg(h * 0.3, 0.05, h * 0.2, "#7CB342").at(-w * 0.2, h * 0.98, 0)};
         }},
        {"tent_bag",
         [](double w, double h, double, const Colors& c) {
             return Parts{capsule(w * 0.9, h * 0.9, c[0]).at(0, h * 0.5, 0), ring(w * 0.92, 0.06, c[1]).at(0, h * 0.3, 0),
                          ring(w * 0.92, 0.06, c[1]).at(0, h * 0.7, 0), cone(w * 0.3, 0.12, c[1]).at(0, h * 0.96, 0),
                          box(0.04, h * 0.6, 0.03, Dark).at(0, h * 0.5, w * 0.46)};
         }},
        {"tree_stump",
         [](double w, double h, double, const Colors& c) {
             // The cut face and its growth rings are thin parts centred on the top at h, so they
             // stand slightly above the height given.
             Parts p{cyl(w * 0.86, h, c[0]).at(0, h * 0.5, 0), cyl(w * 0.78, 0.02, c[1]).at(0, h * 1.0, 0),
                     ring(w * 0.5, 0.02, shade(c[1], -0.2)).at(0, h * 1.0, 0), ring(w * 0.24, 0.02, shade(c[1], -0.2)).at(0, h * 1.0, 0)};
             for (int i = 0; i < 4; ++i) {
                 const double a = i * 1.5708 + 0.4;
                 // The roots are cones tilted by 60 degrees along their own radius, using the
                 // stool's sine and cosine split, and set low at 0.1h so that they spread around
                 // the foot.
                 p.push_back(cone(w * 0.3, h * 0.3, c[0]).at(std::cos(a) * w * 0.38, h * 0.1, std::sin(a) * w * 0.38).turn(std::sin(a) * 60, 0, -std::cos(a) * 60));
             }
             p.push_back(egg(w * 0.3, h * 0.14, w * 0.2, "#7CB342").at(w * 0.3, h * 0.2, w * 0.3));
             return p;
         }},
        {"gnome",
         [](double w, double h, double, const Colors& c) {
             return Parts{cyl(w * 0.8, h * 0.06, "#9E9E9E").at(0, h * 0.03, 0), egg(w * 0.9, h * 0.4, w * 0.8, c[1]).at(0, h * 0.25, 0),
                          box(w * 0.9, h * 0.05, w * 0.8, Dark).at(0, h * 0.3, 0), ball(w * 0.5, "#FFD6B0").at(0, h * 0.56, 0.02),
                          cone(w * 0.6, h * 0.3, c[2]).at(0, h * 0.45, w * 0.16).turn(-20, 0, 0), ball(w * 0.14, "#FF8A80").at(0, h * 0.56, w * 0.26),
                          cone(w * 0.64, h * 0.42, c[0]).at(0, h * 0.86, -0.01).turn(-10, 0, 0)};
         }},
        {"picnic_basket",
         [](double w, double h, double d, const Colors& c) {
             // Depth orders the layers: body 1.0d, rim 1.02d, cloth and flap 1.03d. The outer ones
             // stay visible at front and back as long as that order is kept.
             return Parts{rbox(w, h * 0.6, d, c[0]).at(0, h * 0.3, 0), box(w * 1.02, h * 0.1, d * 1.02, shade(c[0], -0.2)).at(0, h * 0.6, 0),
                          box(w * 0.5, h * 0.08, d * 1.03, c[1]).at(-w * 0.2, h * 0.66, 0), box(w * 0.3, h * 0.3, d * 1.03, White).at(w * 0.22, h * 0.4, 0),
                          ring(w * 0.7, 0.05, shade(c[0], -0.25)).at(0, h * 0.66, 0).turn(90, 0, 0)};
         }},
        {"watering_can",
         [](double w, double h, double d, const Colors& c) {
             return Parts{shape("cylinder", h * 0.75, w * 0.5, d * 0.9, c[0]).at(-w * 0.08, h * 0.37, 0).turn(0, 0, 0),
                          cyl(d * 0.9, h * 0.72, c[0]).at(-w * 0.08, h * 0.36, 0), cyl(d * 0.5, 0.04, c[1]).at(-w * 0.08, h * 0.73, 0),
                          cyl(0.05, w * 0.5, c[1]).at(w * 0.24, h * 0.5, 0).turn(0, 0, -55), cone(0.12, 0.1, c[1]).at(w * 0.44, h * 0.7, 0).turn(0, 0, -55),
                          ring(h * 0.5, 0.05, c[1]).at(-w * 0.1, h * 0.78, 0).turn(90, 0, 0)};
         }},
    };
    return table;
}

}  // namespace

// Looks up the builder for a type and runs it with the prop's sizes and colours. An unknown type
// gives an empty list of parts, not an error, so a caller that needs a visible prop must test for
// that.
Parts propModel(const std::string& type, double w, double h, double d,
                const std::vector<std::string>& colors) {
    const auto& table = models();
    const auto it = table.find(type);
    if (it == table.end()) return {};
    // The colours are copied so the caller's list stays as it was, then padded to three because
    // the builders read up to c[2] directly. Missing ones repeat the last colour, and an empty
    // list becomes three greys. A builder that needs a fourth colour requires a higher limit here.
    Colors c = colors;
    while (c.size() < 3) c.push_back(c.empty() ? "#CCCCCC" : c.back());
    return it->second(w, h, d, c);
}

}  // namespace hideaway::levelgen
