/*
 * Builds the castle level in one LevelSketch, going from floors to walls, furniture, regions and
 * gameplay points. The floor rectangles meet without overlapping and fill the whole 28 by 22
 * bounds, and the inner walls run along the seams between rooms. Region rectangles repeat those
 * room limits, so a wall can't be moved alone.
 */
#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// A small castle: the great hall with its pillars in the middle and the throne room behind it, the feast
// hall and the armoury in the west wing, the kitchen and a courtyard garden in the east wing.
LevelSketch castleLevel() {
    LevelSketch s("castle", "Castle", {-14, -11}, {14, 11});
    s.wallStyle("#D6CCC2", 3.4, 0.3).wallPattern("bricks").outside(Outside::Courtyard);
    const char* stone = "#EDE0D4";
    const char* carpet = "#C1121F";
    // The hall's carpet is 3 wide and lines up with the 3.0 opening in the wall at z 2, then
    // narrows to 2 on its way to the throne at x 0.
    s.floor({-6, -11}, {-1.5, 2}, stone, "cobbles")
        .floor({-1.5, -11}, {1.5, 2}, carpet, "carpet")
        .floor({1.5, -11}, {6, 2}, stone, "cobbles")
        .floor({-6, 2}, {-1, 11}, stone, "cobbles")
        .floor({-1, 2}, {1, 11}, carpet, "carpet")
        .floor({1, 2}, {6, 11}, stone, "cobbles")
        .floor({-14, -3}, {-6, 11}, "#E6CCB2", "planks")    // feast hall boards
        .floor({-14, -11}, {-6, -3}, "#CED4DA", "cobbles")  // armoury flags
        .floor({6, 3}, {14, 11}, "#F2E8CF", "tiles")        // kitchen
        .floor({6, -11}, {14, 3}, "#95D5B2", "grass");      // courtyard lawn

    s.outerWalls();
    // Openings are centre and width pairs. This wall serves three room pairs: z -7 joins armoury
    // and great hall, -1 joins feast hall and great hall, and 6.5 joins feast hall and throne
    // room. With the walls below, every room has at least two ways out; closing one in the
    // armoury, kitchen or courtyard would make it a dead end.
    s.wallAlongZ(-6, -11, 11, {{-7, 1.6}, {-1, 1.8}, {6.5, 1.6}});
    s.wallAlongZ(6, -11, 11, {{-6, 2.0}, {6.5, 1.6}});
    s.wallAlongX(2, -6, 6, {{0, 3.0}});
    s.wallAlongX(-3, -14, -6, {{-10, 1.6}});
    s.wallAlongX(3, 6, 14, {{10, 1.6}});

    // Great hall.
    for (double z : {-8.5, -4.5, -0.5}) {
        // The height repeats the 3.4 given to wallStyle, so change both together. At x -4.2 and
        // 4.2 the pillars leave the carpet and the spawner clear.
        s.cylinder("Pillar", {-4.2, z}, 0.8, 3.4, "#B0A8B9")
            .cylinder("Pillar", {4.2, z}, 0.8, 3.4, "#B0A8B9");
    }
    // Pieces against a wall are centred at the wall line, less half the 0.3 wall thickness, less
    // half their own depth. Here -11 + 0.15 + 0.35 gives -10.5, so the back touches the wall's
    // inner face. A thicker wall would swallow the backs of these pieces.
    s.box("Fireplace", {0, -10.5}, 2.6, 1.6, 0.7, "#6C584C")
        .box("Banner", {-5.8, -6.5}, 0.1, 2.2, 1.0, "#3A86FF")
        .box("Banner", {5.8, -2.5}, 0.1, 2.2, 1.0, "#FFBE0B")
        .box("Hall Table", {-5.5, -3.0}, 0.7, 0.75, 1.6, "#8B5E34");
    s.prop("shield_stand", {-5.6, -9.5}, 90)
        .prop("shield_stand", {5.6, -9.5}, -90)
        .prop("helmet", {2.0, -10.5})
        .prop("vase", {-2.0, -10.5})
        .prop("candelabra", {-5.5, -1.6})
        .prop("barrel", {5.4, 1.2})
        .prop("helmet", {-5.5, 1.4});

    // Throne room.
    s.box("Throne", {0, 10.2}, 1.2, 1.8, 1.0, "#FFD60A")
        .cylinder("Statue", {-3.2, 9.6}, 0.9, 2.4, "#ADB5BD")
        .cylinder("Statue", {3.2, 9.6}, 0.9, 2.4, "#ADB5BD")
        .box("Banner", {-5.8, 5.0}, 0.1, 2.2, 1.0, "#8338EC")
        .box("Banner", {5.8, 9.0}, 0.1, 2.2, 1.0, "#8338EC")
        .cylinder("Suit of Armour", {-2.6, 6.0}, 0.7, 1.9, "#CED4DA")
        .cylinder("Suit of Armour", {2.6, 6.0}, 0.7, 1.9, "#CED4DA");
    s.prop("treasure_chest", {-1.6, 10.4})
        .prop("treasure_chest", {1.6, 10.4})
        .prop("candelabra", {-5.4, 10.4})
        .prop("candelabra", {5.4, 10.4})
        .prop("shield_stand", {5.6, 4.0}, -90)
        .prop("pumpkin", {-4.8, 2.8})
        .prop("globe", {4.6, 7.8});

    // Feast hall.
    s.box("Feast Table", {-10, 4}, 1.4, 0.75, 7.0, "#8B5E34")
        .box("Hearth", {-13.55, 4}, 0.6, 1.4, 2.2, "#6C584C")
        .box("Sideboard", {-10, 10.6}, 2.4, 0.9, 0.5, "#7F5539");
    // The table spans z 0.5 to 7.5 and x -10.7 to -9.3, so both rows stand 0.4 off its long sides,
    // turned in opposite directions.
    for (double z : {1.5, 3.0, 4.5, 6.0}) s.prop("chair", {-11.1, z}, 90).prop("chair", {-8.9, z}, -90);
    s.prop("candelabra", {-13.4, 9.8})
        .prop("plate_stack", {-8.4, 10.5})
        .prop("teapot", {-11.9, 10.5})
        .prop("vase", {-6.6, 9.0})
        .prop("plate_stack", {-13.4, -2.3});

    // Armoury.
    s.box("Weapon Rack", {-10, -10.6}, 4.0, 2.0, 0.5, "#495057")
        .cylinder("Armour Stand", {-13.3, -5.0}, 0.7, 1.9, "#CED4DA")
        .cylinder("Armour Stand", {-13.3, -7.0}, 0.7, 1.9, "#CED4DA")
        .box("Anvil", {-9, -6.5}, 0.8, 0.8, 0.5, "#343A40");
    s.prop("shield_stand", {-7.0, -10.6})
        .prop("helmet", {-12.6, -9.8})
        .prop("helmet", {-13.3, -3.6})
        .prop("barrel", {-6.7, -4.1})
        .prop("crate", {-13.3, -10.3})
        .prop("cannonball_stack", {-10.0, -8.6});

    // Kitchen.
    s.box("Kitchen Hearth", {10, 10.55}, 3.0, 1.5, 0.6, "#6C584C")
        .box("Kitchen Table", {10, 6.5}, 2.4, 0.9, 1.0, "#A47148")
        .box("Pantry Shelf", {13.55, 6.0}, 0.6, 2.0, 2.4, "#7F5539");
    s.prop("cauldron", {10.0, 9.5})
        .prop("cauldron", {7.0, 10.3})
        .prop("barrel", {13.3, 10.3})
        .prop("pumpkin", {13.4, 3.8})
        .prop("crate", {7.0, 3.9})
        .prop("milk_churn", {11.6, 4.2})
        .prop("bucket", {8.2, 5.4});

    // Courtyard garden.
    s.cylinder("Well", {10, -4}, 1.6, 1.0, "#9A8C98")
        .cylinder("Apple Tree", {12.5, -9}, 1.4, 3.0, "#2D6A4F")
        .cylinder("Apple Tree", {12.8, 1.2}, 1.4, 3.0, "#2D6A4F")
        .box("Hay Bale", {7.5, -9.8}, 1.2, 0.8, 0.8, "#E9C46A")
        .box("Garden Bench", {9.5, 2.4}, 1.6, 0.45, 0.5, "#7F5539");
    s.prop("pumpkin", {11.2, -9.8})
        .prop("pumpkin", {7.0, -1.0})
        .prop("bucket", {11.2, -3.2})
        .prop("barrel", {13.2, -5.5})
        .prop("lantern", {6.6, 2.4})
        .prop("crate", {9.2, -9.9}, 20);

    // Area names don't always tell the room: Castle is the throne room, Zone_A the armoury, Zone_B
    // the kitchen and Zone_C the courtyard. Other levels use the same Zone names for different
    // places.
    s.region("Hall", {-6, -11}, {6, 2}, 4)
        .region("Castle", {-6, 2}, {6, 11}, 4)
        .region("Dinner", {-14, -3}, {-6, 11}, 3)
        .region("Zone_A", {-14, -11}, {-6, -3}, 3)
        .region("Zone_B", {6, 3}, {14, 11}, 3)
        .region("Zone_C", {6, -11}, {14, 3}, 4)
        .requireAreas({"Castle", "Hall", "Dinner", "Zone_A", "Zone_B", "Zone_C"});

    s.spawner({0, -5.8}, 2.5);
    s.balance("hunterSearchRadius", 12);
    // One chest goes in each room except the great hall, which holds the spawner.
    s.chest({3.0, 5.0})
        .chest({-7.4, 7.5}, 90)
        .chest({-8.5, -8.5})
        .chest({12.0, 8.5}, -90)
        .chest({8.0, -6.0}, 90);
    return s;
}

}  // namespace hideaway::levelgen
