// The look of the furniture, from its name and size: a bed has a mattress and a pillow, a shelf holds things,
// a counter has doors and a top. Models are built with their back at -Z and then turned so that the back
// faces the nearest wall; every part stays inside the piece's collider box.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/levelgen/Parts.h"

namespace hideaway::levelgen {

namespace {

// Fixed colours for parts that ignore the piece's own colour, such as handles and glass. Builders
// take the piece's colour as c and derive darker or lighter parts from it with shade.
const std::string Dark = "#3A3440";
const std::string White = "#FAFAF5";
const std::string Steel = "#B8C2CC";
const std::string Glass = "#BDE7F7";
const std::string Screen = "#16213E";
const std::string Wood = "#B07D4F";
// Colours of stocked items. goods() takes the length from the array itself, so entries can be
// added freely, but a changed length changes the modulo and recolours nearly every stocked piece.
const char* Goods[] = {"#E63946", "#F4A261", "#2A9D8F", "#FFD166", "#118AB2", "#EF476F",
                       "#8AC926", "#6A4C93", "#FF924C", "#F1FAEE", "#06D6A0", "#C77DFF"};

// A case-sensitive substring test, so a word matches anywhere in the name. "Nightstand" does not
// match "Stand", and "Bookshelf" does not match "Shelf", which is why the lists in build() spell
// out both. Because several words can match one name, the order of the tests decides the model.
bool has(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

// A small repeatable number from a name and an index, for the colours of goods.
unsigned mix(const std::string& name, int i) {
    // An FNV-1a hash over the bytes of the name. Unsigned arithmetic wraps on overflow by
    // definition, and the bytes go through unsigned char so that letters outside ASCII, as in
    // "Café", hash the same whether char is signed or not.
    unsigned h = 2166136261u;
    for (const char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    // The index is mixed in after the name, spread by a large odd factor so that neighbouring
    // indices do not give neighbouring values. With i = 0 the factor adds nothing and the result
    // depends on the name alone.
    return (h ^ static_cast<unsigned>(i * 2654435761u)) * 16777619u;
}
// The same name and index give the same colour on every run. Callers vary only the index, so two
// pieces with equal names are stocked alike.
std::string goods(const std::string& name, int i) {
    return Goods[mix(name, i) % (sizeof Goods / sizeof Goods[0])];
}

// Four legs that stand on the floor and reach height h. A part's offset is its centre, hence h /
// 2. Each leg is centred one thickness in from the edge, which leaves half a thickness between its
// outer face and the side of the piece.
void legs(Parts& p, double w, double d, double h, double thick, const std::string& c) {
    for (double x : {-1.0, 1.0})
        for (double z : {-1.0, 1.0})
            p.push_back(box(thick, h, thick, c).at(x * (w / 2 - thick), h / 2, z * (d / 2 - thick)));
}

// Pool, air hockey and hoop tables return early with bodies of their own; other names get a top on
// four legs, with goods on it if the name asks for them.
Parts table(const std::string& name, double w, double h, double d, const std::string& c) {
    Parts p;
    double top = h;
    const bool goodsOnTop = has(name, "Display") || has(name, "Jeans") || has(name, "Bread") ||
                            has(name, "Packing") || has(name, "Produce") || has(name, "Feast");
    // Goods have to fit under the full height, so the tabletop drops to make room. With h = 1 the
    // top is at 0.72 and boxed goods are 0.28 * 0.7, about 0.2 high, so they end at about 0.92.
    if (goodsOnTop) top = h * 0.72;
    if (has(name, "Pool") || has(name, "Air Hockey")) {
        const bool pool = has(name, "Pool");
        p.push_back(box(w, 0.12, d, shade(c, -0.25)).at(0, top - 0.06, 0));
        p.push_back(box(w * 0.9, 0.02, d * 0.86, pool ? "#2E8B57" : White).at(0, top, 0));
        if (pool) {
            for (double x : {-1.0, 0.0, 1.0})
                for (double z : {-1.0, 1.0})
                    p.push_back(cyl(0.1, 0.02, "#111111").at(x * w * 0.44, top + 0.005, z * d * 0.41));
            p.push_back(ball(0.07, White).at(w * 0.2, top + 0.04, 0));
            p.push_back(ball(0.07, "#E63946").at(-w * 0.2, top + 0.04, 0.05));
            p.push_back(ball(0.07, "#FFD166").at(-w * 0.25, top + 0.04, -0.06));
        } else {
            p.push_back(box(w * 0.02, 0.02, d * 0.86, "#E63946").at(0, top + 0.005, 0));
            p.push_back(cyl(0.12, 0.04, "#E63946").at(w * 0.3, top + 0.02, 0));
            p.push_back(cyl(0.12, 0.04, "#118AB2").at(-w * 0.3, top + 0.02, 0));
        }
        // The body fills the space from the floor to the underside of the 0.12 slab, so its height
        // is top - 0.12 and its centre is half of that. It is narrower than the slab, which leaves
        // an overhang all round.
        p.push_back(box(w * 0.7, top - 0.12, d * 0.6, shade(c, -0.1)).at(0, (top - 0.12) / 2, 0));
        return p;
    }
    if (has(name, "Hoop")) {
        p.push_back(box(w, h * 0.3, d, c).at(0, h * 0.15, 0));
        p.push_back(box(w * 0.9, 0.03, d * 0.9, "#F1C27D").at(0, h * 0.31, 0).paint("planks"));
        p.push_back(box(w * 0.9, h * 0.6, 0.06, shade(c, -0.2)).at(0, h * 0.6, -d * 0.46));
        p.push_back(ring(0.45, 0.04, "#FF7F11").at(0, h * 0.7, -d * 0.36));
        p.push_back(ball(0.24, "#FF7F11").at(w * 0.2, h * 0.42, d * 0.2));
        return p;
    }
    // The slab is 0.07 thick and centred 0.035 below top, which puts its upper face exactly at
    // top. The legs stop at top - 0.07, where the slab's underside begins.
    p.push_back(rbox(w, 0.07, d, c).at(0, top - 0.035, 0));
    legs(p, w, d, top - 0.07, 0.07, shade(c, -0.25));
    if (goodsOnTop) {
        // One column of goods per 0.45 of width, and at least two. For w = 2 that is 4 columns,
        // and the formula for x centres them in equal slices at -0.75, -0.25, 0.25 and 0.75. Many
        // of the builders below spread their parts the same way.
        const int n = std::max(2, static_cast<int>(w / 0.45));
        for (int i = 0; i < n; ++i) {
            const double x = (i + 0.5) / n * w - w / 2;
            // z is a fraction of the depth here, one row on each side of the middle. The index i *
            // 2 + (z > 0) gives every item its own number, so the front and back goods of a column
            // are coloured independently.
            for (double z : {-0.22, 0.22}) {
                if (has(name, "Bread"))
                    p.push_back(capsule(0.16, 0.3, "#D9A066").at(x, top + 0.08, z * d).turn(90, 20.0 * i, 0));
                else if (has(name, "Produce"))
                    p.push_back(ball(0.2, goods(name, i * 2 + (z > 0))).at(x, top + 0.1, z * d));
                else
                    p.push_back(rbox(0.32, (h - top) * 0.7, 0.26, goods(name, i * 2 + (z > 0)))
                                    .at(x, top + (h - top) * 0.35, z * d));
            }
        }
    }
    return p;
}

// There is no depth parameter: top, post and foot are all sized from w or fixed, so a round table
// ignores the d that build() was given.
Parts roundTable(const std::string& name, double w, double h, const std::string& c) {
    Parts p{cyl(w, 0.06, c).at(0, h - 0.03, 0), cyl(0.1, h - 0.06, shade(c, -0.25)).at(0, (h - 0.06) / 2, 0),
            cyl(w * 0.5, 0.04, shade(c, -0.25)).at(0, 0.02, 0)};
    if (has(name, "Tea") || has(name, "Café") || has(name, "Snack")) {
        p.push_back(cyl(0.14, 0.1, White).at(w * 0.15, h + 0.0 - 0.06, 0.05));
        p.push_back(cyl(0.22, 0.015, White).at(-w * 0.15, h - 0.02, -0.05));
    }
    return p;
}

Parts cabinet(const std::string& name, double w, double h, double d, const std::string& c) {
    // Plinth, body and worktop, stacked. The body is 0.94 d deep and shifted back by 0.03 d, so it
    // is flush with the wall at -d / 2 and leaves 0.06 d of overhang at the front, where the doors
    // and drawers go. The body's height is h - 0.12, so h has to be larger than that.
    Parts p{box(w * 0.98, 0.08, d * 0.92, shade(c, -0.35)).at(0, 0.04, -d * 0.03),
            box(w * 0.98, h - 0.12, d * 0.94, c).at(0, 0.08 + (h - 0.12) / 2, -d * 0.03),
            rbox(w, 0.05, d, shade(c, 0.35)).at(0, h - 0.025, 0)};
    const bool drawers =
        has(name, "Dresser") || has(name, "Nightstand") || has(name, "Chest") || has(name, "Desk");
    // About one door per 0.6 of width, rounded to the nearest, and one for narrow pieces where the
    // rounding gives 0. For w = 1.4 there are 2 columns of 0.7, each with a front of 0.65 because
    // 0.05 is kept as a gap.
    const int doors = std::max(1, static_cast<int>(std::round(w / 0.6)));
    for (int i = 0; i < doors; ++i) {
        const double x = (i + 0.5) / doors * w - w / 2;
        const double dw = w / doors - 0.05;
        if (drawers) {
            // Drawers are at least 0.22 or so high, with two rows as the minimum. For h = 0.8,
            // 0.65 / 0.22 is cut down to 2, so the rows are 0.31 apart and centred at 0.255 and
            // 0.565, and each front is 0.27 high.
            const int rows = std::max(2, static_cast<int>((h - 0.15) / 0.22));
            for (int r = 0; r < rows; ++r) {
                const double y = 0.1 + (r + 0.5) * (h - 0.18) / rows;
                p.push_back(box(dw, (h - 0.18) / rows - 0.04, 0.02, shade(c, 0.12)).at(x, y, d / 2 - 0.02));
                p.push_back(box(0.12, 0.025, 0.03, Steel).at(x, y, d / 2));
            }
        } else {
            p.push_back(box(dw, h - 0.22, 0.02, shade(c, 0.12)).at(x, 0.1 + (h - 0.2) / 2, d / 2 - 0.02));
            // Even doors have the handle on the right and odd doors on the left, so doors 0 and 1
            // open like a pair with their handles side by side, as do 2 and 3.
            p.push_back(box(0.025, 0.12, 0.03, Steel).at(x + (i % 2 ? -1 : 1) * dw * 0.38, h * 0.62, d / 2));
        }
    }
    if (has(name, "Sink")) {
        p.push_back(box(w * 0.6, 0.03, d * 0.6, Steel).at(0, h, 0));
        p.push_back(cyl(0.04, 0.2, Steel).at(0, h - 0.08, -d * 0.35));
    }
    if (has(name, "Cooker") || has(name, "Stove") || has(name, "Hob")) {
        // The spacing across follows the width only up to 1. On a longer counter the four plates
        // stay together at x = -0.2 and 0.2 instead of spreading along the whole top.
        for (double x : {-0.2, 0.2})
            for (double z : {-0.18, 0.18})
                p.push_back(cyl(0.18, 0.02, "#2B2B2B").at(x * std::min(w, 1.0), h, z * d));
    }
    if (has(name, "Checkout") || has(name, "Cash") || has(name, "Service") || has(name, "Prize Counter") ||
        has(name, "Kiosk")) {
        p.push_back(box(w * 0.5, 0.02, d * 0.5, "#2B2B2B").at(-w * 0.2, h, 0));
        p.push_back(box(0.3, 0.22, 0.04, Screen).at(w * 0.3, h - 0.02, -d * 0.2).turn(-15, 0, 0));
    }
    if (has(name, "Deli") || has(name, "Pastry") || has(name, "Serving") || has(name, "Snack Counter") ||
        has(name, "Tea Stall")) {
        p.push_back(box(w * 0.94, 0.02, d * 0.5, Glass).at(0, h - 0.04, d * 0.2));
        const int n = std::max(2, static_cast<int>(w / 0.3));
        for (int i = 0; i < n; ++i)
            p.push_back(
                egg(0.2, 0.1, 0.16, goods(name, i)).at((i + 0.5) / n * w - w / 2, h - 0.02, d * 0.05));
    }
    return p;
}

// Three layouts share the body: a chest with a glass lid, an upright with a glass front, and a
// closed fridge with two doors. The "Island" test comes first, so a freezer island gets the lid
// even though "Freezer" also asks for a glass front.
Parts fridge(const std::string& name, double w, double h, double d, const std::string& c) {
    Parts p{rbox(w, h, d, c).at(0, h / 2, 0)};
    const bool glass =
        has(name, "Drinks") || has(name, "Dairy") || has(name, "Frozen") || has(name, "Freezer");
    if (has(name, "Island")) {
        p.push_back(box(w * 0.92, 0.02, d * 0.86, Glass).at(0, h, 0));
        const int n = std::max(2, static_cast<int>(w / 0.35));
        for (int i = 0; i < n; ++i)
            p.push_back(
                box(0.26, 0.08, d * 0.6, goods(name, i)).at((i + 0.5) / n * w * 0.9 - w * 0.45, h - 0.06, 0));
        return p;
    }
    if (glass) {
        p.push_back(box(w * 0.9, h * 0.8, 0.02, Glass).at(0, h * 0.5, d / 2));
        const int n = std::max(2, static_cast<int>(w / 0.22));
        // Four shelves at 0.18, 0.38, 0.58 and 0.78 of the height. Each row starts its colour
        // index 7 further on, so the rows differ; with more than 7 items per row the same colours
        // turn up again, shifted by 7 places.
        for (int row = 0; row < 4; ++row) {
            const double y = h * (0.18 + row * 0.2);
            p.push_back(box(w * 0.88, 0.02, d * 0.8, Steel).at(0, y - 0.02, 0));
            for (int i = 0; i < n; ++i) {
                const double x = (i + 0.5) / n * w * 0.86 - w * 0.43;
                p.push_back(cyl(0.1, 0.16, goods(name, row * 7 + i)).at(x, y + 0.08, d * 0.3));
            }
        }
        p.push_back(box(w, h * 0.08, 0.03, shade(c, -0.2)).at(0, h * 0.95, d / 2));
        return p;
    }
    // The dark seam at 0.68 h parts the upper door from the lower one. The two handles lie on
    // either side of it, from 0.7 h to 0.9 h and from 0.3 h to 0.6 h, so neither crosses the seam.
    p.push_back(box(w * 0.96, 0.015, 0.02, shade(c, -0.2)).at(0, h * 0.68, d / 2));
    p.push_back(box(0.035, h * 0.2, 0.04, Steel).at(w * 0.36, h * 0.8, d / 2));
    p.push_back(box(0.035, h * 0.3, 0.04, Steel).at(w * 0.36, h * 0.45, d / 2));
    return p;
}

// A shop aisle: shelves on both long sides of a middle panel, stocked along its length (z).
Parts gondola(const std::string& name, double w, double h, double d, const std::string& c) {
    Parts p{box(w, 0.12, d, shade(c, -0.3)).at(0, 0.06, 0), box(w * 0.12, h, d, c).at(0, h / 2, 0),
            box(w * 0.22, 0.08, d, shade(c, 0.2)).at(0, h - 0.04, 0)};
    // For h = 1.6 there are 3 levels, 1.4 / 3 or about 0.47 apart, and room is about 0.39, the
    // height left for goods above a shelf. Goods use at most 0.85 of it, so they stay clear of the
    // shelf above.
    const int levels = std::max(2, static_cast<int>(h / 0.45));
    for (int l = 0; l < levels; ++l) {
        const double y = 0.12 + l * (h - 0.2) / levels;
        const double room = (h - 0.2) / levels - 0.08;
        for (double side : {-1.0, 1.0}) {
            p.push_back(box(w * 0.44, 0.04, d, shade(c, 0.1)).at(side * w * 0.28, y, 0));
            double z = -d / 2 + 0.06;
            // Each level and each side starts at its own index, otherwise both sides of every
            // shelf would show the same goods. Levels on one side stay distinct as long as a shelf
            // holds no more than 31 items.
            int i = l * 31 + (side > 0 ? 500 : 0);
            while (z < d / 2 - 0.3) {
                const unsigned r = mix(name, i);
                // Lengths are 0.24, 0.32 or 0.40, so z always moves on and the loop ends. goods()
                // takes the same hash modulo 12, and 12 is divisible by 3 and 4, so an item's
                // colour also fixes its length and height: equal colours look like the same
                // product.
                const double len = 0.24 + (r % 3) * 0.08;
                const double bh = room * (0.55 + (r % 4) * 0.1);
                if (r % 4 == 0)
                    p.push_back(
                        cyl(w * 0.26, bh, goods(name, i)).at(side * w * 0.3, y + 0.02 + bh / 2, z + len / 2));
                else
                    p.push_back(box(w * 0.34, bh, len - 0.03, goods(name, i))
                                    .at(side * w * 0.3, y + 0.02 + bh / 2, z + len / 2));
                z += len;
                ++i;
            }
        }
    }
    return p;
}

Parts shelf(const std::string& name, double w, double h, double d, const std::string& c) {
    // A piece much deeper than it is wide stands as an aisle and gets shelves on both sides. The
    // limit is strict: with w = 1, d = 2.5 is still a wall shelf and d = 3 is an aisle. The sizes
    // are those after furnitureModel has swapped them for a quarter turn.
    if (d > 2.5 * w) return gondola(name, w, h, d, c);
    Parts p{box(0.05, h, d, c).at(-w / 2 + 0.025, h / 2, 0), box(0.05, h, d, c).at(w / 2 - 0.025, h / 2, 0),
            box(w, h, 0.03, shade(c, -0.2)).at(0, h / 2, -d / 2 + 0.015)};
    const int levels = std::max(2, static_cast<int>(h / 0.42));
    const bool books = has(name, "Book") || has(name, "Map");
    const bool shoes = has(name, "Shoe");
    // One board more than there are levels, because the last one closes the top and carries no
    // goods; the break below sees to that. For h = 2 there are 4 levels and boards at 0.04, 0.52,
    // 1.0, 1.48 and 1.96.
    for (int l = 0; l <= levels; ++l) {
        const double y = 0.04 + l * (h - 0.08) / levels;
        p.push_back(box(w, 0.04, d, shade(c, 0.1)).at(0, y, 0));
        if (l == levels) break;
        const double room = (h - 0.08) / levels - 0.06;
        double x = -w / 2 + 0.08;
        // Levels start 13 apart in the index so that they do not repeat each other from the left
        // edge. A level with more than 13 items runs on into the next level's numbers, and those
        // items look like the first ones there.
        int i = l * 13;
        while (x < w / 2 - 0.14) {
            const unsigned r = mix(name, i);
            if (books) {
                // Books are at most 0.05 + 3 * 0.015 = 0.095 wide, less than the 0.14 that the
                // loop demands, so the last book still ends inside the shelf's width.
                const double bw = 0.05 + (r % 4) * 0.015, bh = room * (0.7 + (r % 3) * 0.1);
                p.push_back(box(bw, bh, d * 0.7, goods(name, i)).at(x + bw / 2, y + 0.02 + bh / 2, 0));
                x += bw + 0.006;
            } else if (shoes) {
                // Both shoes of a pair use the same index and so the same colour. They sit 0.12
                // apart, and the step of 0.32 leaves a gap before the next pair.
                p.push_back(egg(0.12, 0.1, d * 0.7, goods(name, i)).at(x + 0.08, y + 0.07, 0));
                p.push_back(egg(0.12, 0.1, d * 0.7, goods(name, i)).at(x + 0.2, y + 0.07, 0));
                x += 0.32;
            } else {
                const double bw = 0.16 + (r % 3) * 0.06, bh = room * (0.55 + (r % 4) * 0.1);
                if (r % 5 == 0)
                    p.push_back(cyl(bw * 0.8, bh, goods(name, i)).at(x + bw / 2, y + 0.02 + bh / 2, 0));
                else
                    p.push_back(box(bw, bh, d * 0.75, goods(name, i)).at(x + bw / 2, y + 0.02 + bh / 2, 0));
                x += bw + 0.03;
            }
            ++i;
        }
    }
    return p;
}

Parts wardrobe(double w, double h, double d, const std::string& c) {
    Parts p{box(w, h - 0.06, d, c).at(0, (h - 0.06) / 2, 0),
            box(w * 1.02, 0.06, d * 1.02, shade(c, -0.2)).at(0, h - 0.03, 0)};
    // Two doors, each centred on its half at w / 4 and 0.04 narrower than that half, which leaves
    // a visible line in the middle. The handles sit 0.06 on either side of that line.
    for (double s : {-1.0, 1.0}) {
        p.push_back(box(w / 2 - 0.04, h - 0.2, 0.02, shade(c, 0.12)).at(s * w / 4, h / 2, d / 2));
        p.push_back(box(0.03, 0.18, 0.04, Steel).at(s * 0.06, h * 0.55, d / 2 + 0.01));
    }
    return p;
}

Parts seat(const std::string& name, double w, double h, double d, const std::string& c) {
    // Seats stay at a sitting height of 0.45 however tall the back is, and low pieces use half
    // their height: h = 1.2 gives 0.45, h = 0.6 gives 0.3. Base, cushions and arms are measured
    // from seatH, and the back fills what is left up to h.
    const double seatH = std::min(0.45, h * 0.5);
    Parts p{rbox(w, seatH * 0.6, d, shade(c, -0.15)).at(0, seatH * 0.3, 0)};
    if (has(name, "Ottoman") || has(name, "Fitting Stool") || has(name, "Hay")) {
        p.push_back(rbox(w, h * 0.5, d, has(name, "Hay") ? "#E9C46A" : c).at(0, h * 0.75, 0));
        return p;
    }
    const bool bench = has(name, "Bench");
    const double back = bench ? 0.08 : d * 0.22;
    // About one cushion per 0.8 of width, at least one, shared out between the arms. For an armed
    // seat with w = 2, 2.5 rounds to 3 cushions of (2 - 0.32) / 3 = 0.56, centred at -0.56, 0 and
    // 0.56.
    const int cushions = std::max(1, static_cast<int>(std::round(w / 0.8)));
    // The condition groups as (bench or booth) ? 0 : 0.16. Zero does double duty: the cushions
    // then use the full width, and the arms further down are skipped.
    const double arm = bench || has(name, "Booth") ? 0.0 : 0.16;
    for (int i = 0; i < cushions; ++i) {
        const double cw = (w - 2 * arm) / cushions;
        const double x = -w / 2 + arm + (i + 0.5) * cw;
        p.push_back(
            rbox(cw - 0.02, seatH * 0.45, d - back, bench ? "#B08968" : c).at(x, seatH * 0.8, back / 2));
    }
    // Picnic benches have no back. For the others the back starts at the top of the base, 0.6 of
    // seatH, and ends exactly at h. The cushions are shortened by the same depth and moved forward
    // by half of it, so the two meet without overlapping.
    if (!has(name, "Picnic")) {
        p.push_back(rbox(w, h - seatH * 0.6, back, has(name, "Throne") ? "#FFD166" : c)
                        .at(0, seatH * 0.6 + (h - seatH * 0.6) / 2, -d / 2 + back / 2));
        if (has(name, "Throne")) {
            p.push_back(rbox(w * 0.7, h * 0.5, 0.04, "#C1121F").at(0, h * 0.62, -d / 2 + back + 0.02));
            p.push_back(cone(0.16, 0.16, "#FFD166").at(-w * 0.4, h - 0.08, -d / 2 + back / 2));
            p.push_back(cone(0.16, 0.16, "#FFD166").at(w * 0.4, h - 0.08, -d / 2 + back / 2));
        }
    }
    if (arm > 0)
        for (double s : {-1.0, 1.0})
            p.push_back(rbox(arm, seatH * 1.4, d, c).at(s * (w / 2 - arm / 2), seatH * 0.7, 0));
    if (has(name, "Sofa") || has(name, "Armchair"))
        p.push_back(rbox(0.3, 0.28, 0.12, shade(c, 0.3))
                        .at(w / 2 - arm - 0.2, seatH + 0.16, -d / 2 + back + 0.08)
                        .turn(-15, 0, 10));
    return p;
}

Parts bed(const std::string& name, double w, double h, double d, const std::string& c) {
    // Long along z, head at -Z.
    const bool bunk = has(name, "Bunk");
    Parts p;
    // Height of one sleeping deck from frame to blanket. A bunk has to fit two of them, the second
    // starting at 0.55 h: for h = 1.8 each is about 0.5 high and the upper one starts at 0.99,
    // well above the lower.
    const double deckH = bunk ? h * 0.28 : h * 0.55;
    // Adds one deck whose underside is at y: frame, mattress, blanket, pillows. The layers overlap
    // a little in height so that no gaps show. The blanket runs from -0.1 d to the foot end at d /
    // 2, which leaves the head end free for the pillows, two of them when w is over 1.3.
    auto deck = [&](double y) {
        p.push_back(box(w, deckH * 0.5, d, shade(c, -0.2)).at(0, y + deckH * 0.25, 0));
        p.push_back(rbox(w * 0.96, deckH * 0.42, d * 0.94, White).at(0, y + deckH * 0.7, 0.02));
        p.push_back(rbox(w * 0.98, deckH * 0.2, d * 0.6, c).at(0, y + deckH * 0.86, d * 0.2));
        const int pillows = w > 1.3 ? 2 : 1;
        for (int i = 0; i < pillows; ++i)
            p.push_back(rbox(w / pillows * 0.8, 0.12, 0.34, "#FFFFFF")
                            .at((i + 0.5) / pillows * w - w / 2, y + deckH * 0.98, -d / 2 + 0.28));
    };
    deck(0);
    if (bunk) {
        deck(h * 0.55);
        legs(p, w, d, h, 0.07, shade(c, -0.3));
    } else {
        // A single bed gets a headboard that stands on the floor, flush with the back. It is
        // capped at 1 so that a tall collider does not turn it into a wall.
        p.push_back(box(w * 1.0, std::min(h * 1.0, 1.0), 0.08, shade(c, -0.3))
                        .at(0, std::min(h, 1.0) / 2, -d / 2 + 0.04));
    }
    return p;
}

Parts machine(const std::string& name, double w, double h, double d, const std::string& c) {
    // The lower box has the full depth, the upper one only 0.6 of it, pushed to the back. The
    // upper front is therefore at 0.1 d, where the screen goes, and the ledge before it carries
    // the controls.
    Parts p{box(w, h * 0.55, d, c).at(0, h * 0.275, 0),
            box(w, h * 0.45, d * 0.6, c).at(0, h * 0.775, -d * 0.2)};
    if (has(name, "Claw")) {
        p.push_back(box(w * 0.9, h * 0.42, d * 0.9, Glass).at(0, h * 0.76, 0));
        p.push_back(box(w, h * 0.06, d, c).at(0, h * 0.97, 0));
        // Five toys in two rows by integer division: i = 0 to 2 go in the back row at left, middle
        // and right, i = 3 and 4 in the front row at left and middle.
        for (int i = 0; i < 5; ++i)
            p.push_back(
                ball(0.18, goods(name, i)).at((i % 3 - 1) * w * 0.25, h * 0.62, (i / 3 - 0.5) * d * 0.3));
        p.push_back(cone(0.14, 0.12, Steel).at(0, h * 0.82, 0).turn(180, 0, 0));
        return p;
    }
    if (has(name, "Photo")) {
        // A booth has to be open inside, so the assignment throws away the two solid boxes made
        // above and starts again with back, side walls, roof, curtain and sign.
        p = {box(w, h, d * 0.3, c).at(0, h / 2, -d * 0.35),
             box(0.06, h, d, c).at(-w / 2 + 0.03, h / 2, 0),
             box(0.06, h, d, c).at(w / 2 - 0.03, h / 2, 0),
             box(w, 0.08, d, c).at(0, h - 0.04, 0),
             box(w * 0.9, h * 0.75, 0.03, "#C1121F").at(0, h * 0.55, d / 2 - 0.02),
             box(w * 0.6, h * 0.1, 0.02, "#FFD166").at(0, h * 0.92, d / 2)};
        return p;
    }
    p.push_back(box(w * 0.8, h * 0.3, 0.03, Screen).at(0, h * 0.72, d * 0.1 + 0.015).turn(-10, 0, 0));
    p.push_back(
        box(w * 0.6, h * 0.16, 0.02, goods(name, 1)).at(0, h * 0.74, d * 0.12 + 0.02).turn(-10, 0, 0));
    p.push_back(box(w, h * 0.1, d * 0.62, "#FFD60A").at(0, h * 0.95, -d * 0.19));
    p.push_back(box(w, 0.06, d * 0.4, Dark).at(0, h * 0.55, d * 0.3).turn(15, 0, 0));
    p.push_back(ball(0.08, "#E63946").at(-w * 0.2, h * 0.6, d * 0.32));
    p.push_back(cyl(0.08, 0.03, "#06D6A0").at(w * 0.15, h * 0.58, d * 0.32));
    if (has(name, "Dance")) p.push_back(box(w * 0.9, 0.04, d * 0.9, "#F72585").at(0, 0.02, 0));
    return p;
}

Parts tent(double w, double h, double d, const std::string& c) {
    const double half = w / 2;
    // Each roof panel is the hypotenuse from the floor edge to the ridge. For w = 3 and h = 2,
    // half is 1.5, the panel is 2.5 long and leans 53.1 degrees; 57.2958 turns radians into
    // degrees. Placed at half that height and width with opposite turns, the two meet at the top.
    const double slope = std::sqrt(half * half + h * h);
    const double angle = std::atan2(h, half) * 57.2958;
    Parts p;
    for (double s : {-1.0, 1.0})
        p.push_back(box(slope, 0.05, d, s < 0 ? c : shade(c, -0.12))
                        .at(s * half / 2, h / 2, 0)
                        .turn(0, 0, -s * angle));
    p.push_back(box(w * 0.5, h * 0.5, 0.02, shade(c, -0.45)).at(0, h * 0.25, d / 2 - 0.02));
    p.push_back(cyl(0.05, h * 1.0, "#8D6E63").at(0, h / 2, d / 2 - 0.05));
    p.push_back(box(0.05, 0.05, d * 1.04, shade(c, -0.3)).at(0, h - 0.02, 0));
    return p;
}

Parts tree(const std::string& name, double w, double h, const std::string& c) {
    // Crown sizes and offsets follow w in both directions, so depth is not needed. A bush is
    // tested first because it has no trunk and its crown sits lower.
    if (has(name, "Bush")) {
        return {ball(w * 0.8, c).at(0, h * 0.45, 0),
                ball(w * 0.6, shade(c, 0.12)).at(-w * 0.22, h * 0.4, w * 0.1),
                ball(w * 0.6, shade(c, -0.1)).at(w * 0.22, h * 0.45, -w * 0.1),
                ball(w * 0.5, shade(c, 0.06)).at(0, h * 0.7, 0)};
    }
    Parts p{cyl(w * 0.22, h * 0.55, "#8B5A2B").at(0, h * 0.275, 0), ball(w * 0.9, c).at(0, h * 0.65, 0),
            ball(w * 0.65, shade(c, 0.12)).at(-w * 0.18, h * 0.78, w * 0.12),
            ball(w * 0.6, shade(c, -0.1)).at(w * 0.2, h * 0.72, -w * 0.12),
            ball(w * 0.5, shade(c, 0.05)).at(0, h * 0.88, 0)};
    if (has(name, "Apple"))
        for (int i = 0; i < 6; ++i) {
            // A step of 1.05 radians is about 60 degrees, so six apples go once round the crown.
            // Their heights cycle through 0.6, 0.66 and 0.72 of h to keep them from forming a flat
            // ring.
            const double a = i * 1.05;
            p.push_back(ball(0.13, "#E63946")
                            .at(std::cos(a) * w * 0.42, h * (0.6 + 0.06 * (i % 3)), std::sin(a) * w * 0.42));
        }
    return p;
}

Parts special(const std::string& name, const std::string& kind, double w, double h, double d,
              const std::string& c) {
    // Pieces that fit none of the general builders, tested in order with the first match winning.
    // kind matters only to the racks. When nothing matches, the list comes back empty, and build()
    // takes that as the signal to go on.
    if (has(name, "Pillar"))
        return {cyl(w, 0.15, shade(c, -0.1)).at(0, 0.075, 0), cyl(w * 0.78, h - 0.3, c).at(0, h / 2, 0),
                cyl(w, 0.15, shade(c, -0.1)).at(0, h - 0.075, 0),
                ring(w * 0.82, 0.06, shade(c, 0.15)).at(0, h * 0.2, 0)};
    if (has(name, "Statue") || has(name, "Armour") || has(name, "Mannequin")) {
        const bool armour = has(name, "Armour");
        const std::string body = armour ? Steel : has(name, "Mannequin") ? "#F5DEB3" : c;
        const double base = has(name, "Mannequin") ? 0.2 : h * 0.25;
        // One figure serves all three: the body is laid out in the height above the base. For a
        // statue with h = 2 the base is 0.5 and the head's centre is at 0.5 + 1.5 * 0.88 = 1.82.
        // The last entry is a visor for armour and a 0.01 speck otherwise, since both branches
        // must yield a part.
        return {cyl(w, base, has(name, "Mannequin") ? c : shade(c, -0.2)).at(0, base / 2, 0),
                capsule(w * 0.18, (h - base) * 0.45, body).at(-w * 0.1, base + (h - base) * 0.22, 0),
                capsule(w * 0.18, (h - base) * 0.45, body).at(w * 0.1, base + (h - base) * 0.22, 0),
                rbox(w * 0.45, (h - base) * 0.36, w * 0.28, armour ? shade(Steel, -0.1) : body)
                    .at(0, base + (h - base) * 0.62, 0),
                capsule(w * 0.14, (h - base) * 0.36, body).at(-w * 0.3, base + (h - base) * 0.6, 0),
                capsule(w * 0.14, (h - base) * 0.36, body).at(w * 0.3, base + (h - base) * 0.6, 0),
                ball(w * 0.24, armour ? Steel : body).at(0, base + (h - base) * 0.88, 0),
                armour ? box(w * 0.16, 0.03, 0.02, Dark).at(0, base + (h - base) * 0.89, w * 0.12)
                       : ball(0.01, body).at(0, h * 0.5, 0)};
    }
    if (has(name, "Campfire")) {
        Parts p;
        for (int i = 0; i < 6; ++i) {
            const double a = i * 1.047;
            p.push_back(ball(0.18, "#8D8D8D").at(std::cos(a) * w * 0.4, 0.07, std::sin(a) * w * 0.4));
        }
        p.push_back(levelgen::shape("cylinder", 0.1, w * 0.7, 0.1, "#6B4226").at(0, 0.08, 0).turn(0, 30, 80));
        p.push_back(
            levelgen::shape("cylinder", 0.1, w * 0.7, 0.1, "#6B4226").at(0, 0.08, 0).turn(0, -40, 80));
        p.push_back(cone(w * 0.4, h * 0.8, "#FF7F11").at(0, h * 0.45, 0));
        p.push_back(cone(w * 0.24, h * 0.55, "#FFD166").at(0, h * 0.35, 0));
        return p;
    }
    if (has(name, "Well"))
        return {cyl(w, h * 0.45, "#9E9E9E").at(0, h * 0.225, 0).paint("bricks"),
                cyl(w * 0.8, 0.02, "#1D4E89").at(0, h * 0.44, 0),
                box(0.08, h * 0.5, 0.08, "#8D6E63").at(-w * 0.42, h * 0.7, 0),
                box(0.08, h * 0.5, 0.08, "#8D6E63").at(w * 0.42, h * 0.7, 0),
                levelgen::shape("cylinder", 0.08, w * 0.9, 0.08, "#6B4226").at(0, h * 0.78, 0).turn(0, 0, 90),
                cone(w * 1.1, h * 0.14, "#B5651D").at(0, h * 0.93, 0)};
    // The water is a cylinder 1.02 times as high on the same centre, so its surface lies at 1.01
    // h, just above the stone. At equal heights the two faces would coincide and flicker.
    if (has(name, "Pond"))
        return {cyl(w, h, "#8D8D8D").at(0, h / 2, 0),
                cyl(w * 0.86, h * 1.02, "#4FA3D9").at(0, h / 2, 0).paint("water"),
                egg(0.3, 0.03, 0.22, "#7CB342").at(w * 0.2, h + 0.01, 0.1),
                egg(0.24, 0.03, 0.2, "#7CB342").at(-w * 0.15, h + 0.01, -w * 0.2)};
    if (has(name, "Wood Pile") || has(name, "Cargo") || has(name, "Pallet") || has(name, "Promo") ||
        has(name, "Trolley")) {
        Parts p;
        // Only "Wood" is tested here, so a pallet or cargo with that word in its name becomes a
        // stack of logs too.
        if (has(name, "Wood")) {
            // Each row has one log fewer than the one below, and the minimum of 3 leaves one for
            // the third row. Dividing by 2.0 keeps the half step: for w = 1 there are 4 logs from
            // -0.375 on, and the next row sits in the gaps at -0.25, 0 and 0.25.
            const int n = std::max(3, static_cast<int>(w / 0.22));
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < n - row; ++i)
                    p.push_back(
                        levelgen::shape("cylinder", 0.2, d * 0.98, 0.2, row % 2 ? "#A0522D" : "#8B5A2B")
                            .at((i - (n - row - 1) / 2.0) * w / n, 0.1 + row * 0.18, 0)
                            .turn(90, 0, 0));
            return p;
        }
        if (has(name, "Trolley")) {
            const int n = std::max(2, static_cast<int>(w / 0.35));
            for (int i = 0; i < n; ++i) {
                const double x = (i + 0.5) / n * w - w / 2;
                p.push_back(box(0.02, h * 0.5, d * 0.8, Steel).at(x - 0.12, h * 0.55, 0));
                p.push_back(box(0.02, h * 0.5, d * 0.8, Steel).at(x + 0.12, h * 0.55, 0));
                p.push_back(box(0.26, 0.02, d * 0.8, Steel).at(x, h * 0.3, 0));
                p.push_back(cyl(0.03, 0.24, "#E63946").at(x, h * 0.95, -d * 0.4).turn(0, 0, 90));
                p.push_back(cyl(0.1, 0.04, "#222222").at(x, 0.05, d * 0.35).turn(0, 0, 90));
            }
            return p;
        }
        p.push_back(box(w, 0.12, d, "#C8A165").at(0, 0.06, 0));
        // The pallet is split into cells of at least 0.6 where the size allows, and one cell
        // otherwise: w = 1.5 gives 2 crates of 0.75 each.
        const int nx = std::max(1, static_cast<int>(w / 0.6)), nz = std::max(1, static_cast<int>(d / 0.6));
        const double cw = w / nx, cd = d / nz;
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k) {
                // Crates alternate like a chessboard between 0.6 of the space above the pallet and
                // all of it, so the tall ones end exactly at h.
                const double ch = (h - 0.12) * (0.6 + 0.4 * ((i + k) % 2));
                const std::string col = has(name, "Promo") ? goods(name, i * 3 + k)
                                        : (i + k) % 2      ? "#D2A05A"
                                                           : "#C08A4A";
                p.push_back(box(cw * 0.94, ch, cd * 0.94, col)
                                .at((i + 0.5) * cw - w / 2, 0.12 + ch / 2, (k + 0.5) * cd - d / 2));
                // A darker band at half height, slightly wider than the crate (0.96 against 0.94
                // of the cell) so that it shows on all four sides.
                p.push_back(box(cw * 0.96, 0.04, cd * 0.96, shade(col, -0.25))
                                .at((i + 0.5) * cw - w / 2, 0.12 + ch * 0.5, (k + 0.5) * cd - d / 2));
            }
        return p;
    }
    if (has(name, "Cannon"))
        return {box(w * 0.7, h * 0.3, d * 0.6, "#6B4226").at(-w * 0.05, h * 0.25, 0),
                levelgen::shape("cylinder", h * 0.55, w * 0.95, h * 0.55, "#3C3C3C")
                    .at(0, h * 0.62, 0)
                    .turn(0, 0, 80),
                ring(h * 0.62, 0.06, "#2A2A2A").at(w * 0.4, h * 0.66, 0).turn(0, 0, 80),
                cyl(h * 0.4, 0.06, "#5D4037").at(-w * 0.25, h * 0.2, d * 0.33).turn(90, 0, 0),
                cyl(h * 0.4, 0.06, "#5D4037").at(w * 0.2, h * 0.2, d * 0.33).turn(90, 0, 0),
                cyl(h * 0.4, 0.06, "#5D4037").at(-w * 0.25, h * 0.2, -d * 0.33).turn(90, 0, 0),
                cyl(h * 0.4, 0.06, "#5D4037").at(w * 0.2, h * 0.2, -d * 0.33).turn(90, 0, 0)};
    if (has(name, "Mast"))
        return {cyl(w, h, c).at(0, h / 2, 0), ring(w * 1.3, 0.1, "#5D4037").at(0, 0.4, 0),
                ring(w * 1.2, 0.08, "#5D4037").at(0, 1.6, 0)};
    if (has(name, "Capstan"))
        return {cyl(w * 0.7, h * 0.8, c).at(0, h * 0.4, 0),
                cyl(w * 0.9, h * 0.2, shade(c, -0.2)).at(0, h * 0.9, 0),
                box(w, 0.06, 0.06, "#8D6E63").at(0, h * 0.85, 0),
                box(0.06, 0.06, w, "#8D6E63").at(0, h * 0.85, 0)};
    // Rings lie flat and cylinders stand upright until turned, so the wheel and its hub are turned
    // 90 degrees about x to face the front. The two bars are the spokes.
    if (has(name, "Helm"))
        return {box(w * 0.4, h * 0.6, d * 0.6, "#6B4226").at(0, h * 0.3, 0),
                ring(h * 0.7, 0.08, "#A0522D").at(0, h * 0.62, d * 0.3).turn(90, 0, 0),
                cyl(0.08, 0.1, "#FFD166").at(0, h * 0.62, d * 0.32).turn(90, 0, 0),
                box(h * 0.85, 0.04, 0.04, "#A0522D").at(0, h * 0.62, d * 0.3),
                box(0.04, h * 0.75, 0.04, "#A0522D").at(0, h * 0.62, d * 0.3)};
    if (has(name, "Banner"))
        return {cyl(0.06, h, "#6B4226").at(-w / 2 + 0.05, h / 2, 0),
                box(w * 0.9, h * 0.5, 0.03, c).at(0.03, h * 0.68, 0),
                box(w * 0.3, h * 0.2, 0.035, "#FFD166").at(0.03, h * 0.7, 0),
                ball(0.1, "#FFD166").at(-w / 2 + 0.05, h - 0.05, 0)};
    if (has(name, "Low Wall"))
        return {box(w, h, d, c).at(0, h / 2, 0).paint("bricks"),
                box(w * 1.02, 0.08, d * 1.1, shade(c, 0.15)).at(0, h - 0.04, 0)};
    if (has(name, "Mirror"))
        return {box(w, h, d, c).at(0, h / 2, 0), box(w * 0.8, h * 0.85, 0.02, "#D6F0FF").at(0, h / 2, d / 2),
                box(w * 0.3, h * 0.1, 0.025, White).at(-w * 0.1, h * 0.7, d / 2).turn(0, 0, 30)};
    if (has(name, "Hearth") || has(name, "Fireplace") || has(name, "Galley Stove") || has(name, "Barbecue") ||
        has(name, "Stove"))
        return {box(w, h, d, c).at(0, h / 2, 0).paint("bricks"),
                box(w * 0.6, h * 0.5, 0.04, "#2B1B17").at(0, h * 0.3, d / 2 - 0.01),
                cone(w * 0.2, h * 0.3, "#FF7F11").at(-w * 0.08, h * 0.2, d / 2 - 0.05),
                cone(w * 0.14, h * 0.22, "#FFD166").at(w * 0.1, h * 0.16, d / 2 - 0.06),
                box(w * 1.04, 0.08, d * 1.06, shade(c, -0.2)).at(0, h - 0.04, 0)};
    if (has(name, "Anvil"))
        return {box(w * 0.5, h * 0.5, d * 0.6, "#6B4226").at(0, h * 0.25, 0),
                box(w * 0.4, h * 0.2, d * 0.4, "#3C3C3C").at(0, h * 0.6, 0),
                box(w, h * 0.22, d * 0.5, "#4A4A4A").at(0, h * 0.85, 0),
                cone(d * 0.5, w * 0.3, "#4A4A4A").at(w * 0.55, h * 0.85, 0).turn(0, 0, -90)};
    // Any other "Rack" ends up here as well, but a name with "Shoe Wall" is left for shelf(),
    // unless one of the first three words matches.
    if (has(name, "Weapon Rack") || has(name, "Clothes Rack") || has(name, "Round Rack") ||
        (!has(name, "Shoe Wall") && has(name, "Rack"))) {
        Parts p;
        // The collider's shape decides, not the word "Round" in the name: a round rack with a box
        // collider is built as a straight one.
        const bool round = kind == "cylinder";
        if (round) {
            p = {cyl(w * 0.5, 0.05, Steel).at(0, 0.025, 0), cyl(0.05, h * 0.9, Steel).at(0, h * 0.45, 0),
                 ring(w * 0.9, 0.04, Steel).at(0, h * 0.9, 0)};
            for (int i = 0; i < 10; ++i) {
                // Ten garments 0.628 radians, or 36 degrees, apart close the circle. The turn of
                // 90 degrees minus the angle lays each one along the ring: the first, at +X, gets
                // a yaw of 90 so that its width runs along z.
                const double a = i * 0.628;
                p.push_back(box(0.32, h * 0.55, 0.05, goods(name, i))
                                .at(std::cos(a) * w * 0.42, h * 0.6, std::sin(a) * w * 0.42)
                                .turn(0, -a * 57.3 + 90, 0));
            }
            return p;
        }
        const bool weapons = has(name, "Weapon");
        p = {box(0.05, h, 0.05, weapons ? "#6B4226" : Steel).at(-w / 2 + 0.05, h / 2, 0),
             box(0.05, h, 0.05, weapons ? "#6B4226" : Steel).at(w / 2 - 0.05, h / 2, 0),
             box(w, 0.04, 0.04, weapons ? "#6B4226" : Steel).at(0, h * 0.92, 0),
             box(w, 0.05, d, weapons ? "#6B4226" : Steel).at(0, 0.025, 0)};
        // One item per 0.18 of width, at least three, spread over w - 0.16 so that they hang
        // between the end posts.
        const int n = std::max(3, static_cast<int>(w / 0.18));
        for (int i = 0; i < n; ++i) {
            const double x = (i + 0.5) / n * (w - 0.16) - (w - 0.16) / 2;
            if (weapons) {
                p.push_back(cyl(0.04, h * 0.85, "#8D6E63").at(x, h * 0.45, 0).turn(0, 0, 5));
                p.push_back(cone(0.08, 0.16, Steel).at(x + 0.02, h * 0.92, 0));
            } else {
                p.push_back(box(0.06, h * 0.55, d * 0.8, goods(name, i)).at(x, h * 0.6, 0));
            }
        }
        return p;
    }
    return {};
}

Parts piano(double w, double h, double d, const std::string& c) {
    // Keys along the long side: build with width along x.
    return {box(w, h, d * 0.55, c).at(0, h / 2, -d * 0.22),
            box(w, h * 0.12, d * 0.45, c).at(0, h * 0.6, d * 0.22),
            box(w * 0.94, 0.03, d * 0.3, White).at(0, h * 0.67, d * 0.25),
            box(0.1, h * 0.6, 0.1, c).at(-w / 2 + 0.06, h * 0.3, d * 0.4),
            box(0.1, h * 0.6, 0.1, c).at(w / 2 - 0.06, h * 0.3, d * 0.4),
            box(w * 0.3, 0.2, 0.02, White).at(0, h * 0.82, d * 0.06)};
}

Parts bathroom(const std::string& name, double w, double h, double d, const std::string& c) {
    if (has(name, "Bathtub"))
        return {rbox(w, h, d, c).at(0, h / 2, 0),
                box(w * 0.84, 0.02, d * 0.7, "#9AD7F5").at(0, h * 0.86, 0),
                box(w * 0.84, h * 0.15, 0.04, shade(c, -0.06)).at(0, h * 0.9, -d * 0.36),
                cyl(0.05, 0.16, Steel).at(-w * 0.4, h + 0.0 - 0.08, -d * 0.3),
                ball(0.16, "#FFFFFF").at(w * 0.2, h * 0.9, 0),
                ball(0.12, "#F1FAEE").at(w * 0.3, h * 0.9, 0.1)};
    // Toilet, tank against the wall.
    return {box(w * 0.7, h * 0.45, d * 0.25, c).at(0, h * 0.7, -d * 0.37),
            box(w * 0.75, 0.04, d * 0.28, shade(c, -0.05)).at(0, h * 0.94, -d * 0.37),
            cyl(w * 0.45, h * 0.5, c).at(0, h * 0.25, d * 0.05),
            egg(w * 0.9, h * 0.14, d * 0.7, c).at(0, h * 0.5, d * 0.1),
            egg(w * 0.6, 0.02, d * 0.45, "#9AD7F5").at(0, h * 0.57, d * 0.1),
            box(0.12, 0.03, 0.04, Steel).at(-w * 0.2, h * 0.85, -d * 0.24)};
}

Parts fallback(double w, double h, double d, const std::string& c) {
    return {box(w * 0.96, 0.08, d * 0.96, shade(c, -0.3)).at(0, 0.04, 0),
            box(w, h - 0.13, d, c).at(0, 0.08 + (h - 0.13) / 2, 0),
            rbox(w * 1.0, 0.05, d * 1.0, shade(c, 0.25)).at(0, h - 0.025, 0)};
}

Parts build(const std::string& name, const std::string& shape, double w, double h, double d,
            const std::string& c) {
    if (Parts p = special(name, shape, w, h, d, c); !p.empty()) return p;
    if (has(name, "Tree") || has(name, "Bush")) return tree(name, w, h, c);
    if (has(name, "Tent") && !has(name, "Bag")) return tent(w, h, d, c);
    if (has(name, "Bed") || has(name, "Bunk")) return bed(name, w, h, d, c);
    if (has(name, "Bathtub") || name == "Toilet") return bathroom(name, w, h, d, c);
    if (has(name, "Piano")) return piano(w, h, d, c);
    if (has(name, "Cabinet") && has(name, "Game")) return machine(name, w, h, d, c);
    if (has(name, "Claw") || has(name, "Photo") || has(name, "Dance Screen"))
        return machine(name, w, h, d, c);
    if (has(name, "Fridge") || has(name, "Freezer") || has(name, "Dishwasher"))
        return fridge(name, w, h, d, c);
    if (has(name, "Wardrobe") || has(name, "Cupboard")) return wardrobe(w, h, d, c);
    if (has(name, "Shelf") || has(name, "Shelving") || has(name, "Bookshelf") || has(name, "Shoe Wall") ||
        has(name, "China Dresser") || has(name, "China Cabinet"))
        return shelf(name, w, h, d, c);
    if (has(name, "Sofa") || has(name, "Armchair") || has(name, "Booth Seat") || has(name, "Throne") ||
        has(name, "Ottoman") || has(name, "Bench") || has(name, "Fitting Stool") || has(name, "Hay Bale"))
        return seat(name, w, h, d, c);
    if (shape == "cylinder" && (has(name, "Table") || has(name, "Kiosk") || has(name, "Platform")))
        return has(name, "Platform")
                   ? Parts{cyl(w, h, c).at(0, h / 2, 0), ring(w, 0.06, shade(c, 0.3)).at(0, h - 0.03, 0)}
                   : roundTable(name, w, h, c);
    if (has(name, "Table") || (has(name, "Desk") && !has(name, "Cash") && !has(name, "Service")) ||
        has(name, "Produce") || has(name, "Hoop"))
        return table(name, w, h, d, c);
    if (has(name, "Counter") || has(name, "Cabinet") || has(name, "Sideboard") || has(name, "Dresser") ||
        has(name, "Nightstand") || has(name, "Island") || has(name, "Checkout") || has(name, "Desk") ||
        has(name, "Stand") || has(name, "Chest") || has(name, "Case") || has(name, "Sink") ||
        has(name, "Stall") || has(name, "Kiosk") || has(name, "Hatch"))
        return cabinet(name, w, h, d, c);
    if (has(name, "Dance Platform")) return {box(w, h, d, c).at(0, h / 2, 0).paint("tiles")};
    return fallback(w, h, d, c);
}

}  // namespace

Parts furnitureModel(const std::string& name, const std::string& shape, double w, double h, double d,
                     const std::string& color, double backYaw) {
    // Build with the back at -Z, then turn: a quarter turn swaps width and depth.
    const bool quarter =
        std::fmod(std::abs(backYaw) + 0.5, 180.0) > 45.0 && std::fmod(std::abs(backYaw) + 0.5, 180.0) < 135.0;
    Parts parts = build(name, shape, quarter ? d : w, h, quarter ? w : d, color);
    if (backYaw == 0) return parts;
    const double a = backYaw * 3.14159265358979 / 180.0;
    for (Part& p : parts) {
        const double x = p.offset[0], z = p.offset[2];
        p.offset[0] = x * std::cos(a) + z * std::sin(a);
        p.offset[2] = -x * std::sin(a) + z * std::cos(a);
        p.rotation[1] += backYaw;
    }
    return parts;
}

}  // namespace hideaway::levelgen
