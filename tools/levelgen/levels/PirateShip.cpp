#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// A three-master at anchor, its decks flattened onto one level: the captain's cabin and the crew's quarters
// in the stern, the open main deck with masts and cannons in the middle and the forecastle with the cargo in
// the bow. The circle stands on the main deck between the masts.
LevelSketch pirateShipLevel() {
    LevelSketch s("pirate_ship", "Pirate Ship", {-14, -8}, {14, 8});
    const char* railing = "#9C2C2C";
    const char* cabinWall = "#2A9D8F";
    s.wallStyle(cabinWall, 2.8).wallPattern("boards");

    s.floor({-13, -6.5}, {-8, 6.5}, "#F2CC8F", "deck").floor({-8, -6.5}, {7, 6.5}, "#D9A066", "deck");
    s.outside(Outside::Sea);
    // The bow narrows to its tip in half-metre planks that end under the railing.
    for (int i = 0; i < 13; ++i) {
        const double x0 = 7 + 0.5 * i;
        const double half = 13.5 - (x0 + 0.25);
        s.floor({x0, -half}, {x0 + 0.5, half}, "#D9A066", "deck");
    }

    // Hull: cabin-high at the stern, a railing along the deck, the bow coming to a point.
    s.wall({-13, -6.65}, {-13, 6.65}, cabinWall, 2.8, 0.3)
        .wall({-13.15, 6.5}, {-8, 6.5}, cabinWall, 2.8, 0.3)
        .wall({-13.15, -6.5}, {-8, -6.5}, cabinWall, 2.8, 0.3)
        .wall({-8, 6.5}, {7, 6.5}, railing, 1.2, 0.3)
        .wall({-8, -6.5}, {7, -6.5}, railing, 1.2, 0.3)
        .wall({7, 6.5}, {13.6, -0.1}, railing, 1.2, 0.3)
        .wall({7, -6.5}, {13.6, 0.1}, railing, 1.2, 0.3);
    s.wallAlongZ(-8, -6.5, 6.5, {{3.5, 1.6}, {-3.5, 1.6}});
    s.wallAlongX(0, -13, -8, {{-10.3, 1.5}});

    // Captain's cabin.
    s.box("Captain's Desk", {-11.3, 4.6}, 1.6, 0.75, 0.9, "#6F4518")
        .box("Captain's Bed", {-12.2, 1.6}, 1.2, 0.5, 2.0, "#E63946")
        .box("Map Chest", {-8.6, 5.8}, 0.8, 0.6, 0.8, "#FFB703");
    s.prop("treasure_chest", {-12.3, 5.8}, 90)
        .prop("globe", {-9.6, 4.6})
        .prop("lantern", {-8.4, 1.0})
        .prop("parrot_cage", {-10.0, 0.6})
        .prop("treasure_chest", {-12.4, 3.3}, 90);

    // Crew's quarters and galley.
    s.box("Bunk", {-12.4, -2.2}, 0.9, 1.6, 2.0, "#8D6E63")
        .box("Galley Table", {-11.0, -4.6}, 1.6, 0.75, 0.9, "#A0522D")
        .box("Galley Stove", {-12.45, -5.8}, 0.8, 0.9, 0.8, "#2B2D42");
    s.prop("barrel", {-8.6, -5.9})
        .prop("bucket", {-11.5, -5.9})
        .prop("grain_sack", {-12.5, -3.7})
        .prop("rope_coil", {-9.0, -1.0})
        .prop("lantern", {-11.2, -0.6})
        .prop("bucket", {-8.5, -4.4});

    // Main deck: masts, the helm, cannons along both railings and the cargo hatch.
    s.cylinder("Main Mast", {-5, 0}, 0.7, 3.5, "#6F4518")
        .cylinder("Fore Mast", {4.5, 0}, 0.7, 3.5, "#6F4518")
        .box("Helm", {-6.8, 0}, 0.4, 1.3, 0.8, "#FFB703")
        .box("Cargo Hatch", {4.5, -3.4}, 1.6, 0.4, 1.6, "#7F4F24");
    for (double x : {-6.0, -2.5, 1.0, 4.5}) {
        s.box("Cannon", {x, 5.7}, 0.7, 0.7, 1.3, "#2B2D42")
            .box("Cannon", {x, -5.7}, 0.7, 0.7, 1.3, "#2B2D42", 180);
    }
    s.prop("cannonball_stack", {-4.9, 5.8})
        .prop("cannonball_stack", {2.1, -5.8})
        .prop("cannonball_stack", {-1.4, 5.8})
        .prop("barrel", {-7.3, 5.6})
        .prop("barrel", {-7.3, -5.6})
        .prop("rope_coil", {-5.0, -1.4})
        .prop("rope_coil", {4.5, 1.4})
        .prop("bucket", {5.7, 5.9})
        .prop("crate", {6.2, -3.4})
        .prop("grain_sack", {-4.2, -5.8})
        .prop("rope_coil", {2.5, -3.8})
        .prop("crate", {6.2, 4.2}, 15);

    // Forecastle and cargo in the bow.
    s.cylinder("Capstan", {9, 0}, 1.0, 1.0, "#7F4F24")
        .box("Cargo Stack", {8.2, 3.0}, 1.2, 1.6, 1.2, "#D2A05A")
        .box("Cargo Stack", {8.2, -3.0}, 1.2, 1.6, 1.2, "#D2A05A");
    s.prop("anchor", {12.0, 0}, 90)
        .prop("crate", {7.6, 4.6})
        .prop("barrel", {7.7, -4.8})
        .prop("treasure_chest", {11.3, -1.0}, -45)
        .prop("lantern", {11.0, 1.6});

    s.region("Zone_A", {-13, 0}, {-8, 6.5}, 3)
        .region("Zone_B", {-13, -6.5}, {-8, 0}, 3)
        .region("Pirates", {-8, -6.5}, {7, 6.5}, 5)
        .region("Zone_C", {7, -6.5}, {13.5, 6.5}, 4)
        .requireAreas({"Pirates", "Zone_A", "Zone_B", "Zone_C"});

    s.spawner({-0.5, 0}, 2.5);
    s.chest({-10.0, 3.4}, 90)
        .chest({-8.8, -2.5})
        .chest({2.8, 4.0})
        .chest({-3.8, -3.8}, 45)
        .chest({8.5, -1.6}, -90);
    return s;
}

}  // namespace hideaway::levelgen
