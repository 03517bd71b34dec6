/*
 * Builds the family flat as one LevelSketch, from floors and walls through the furniture of each
 * room to regions, rugs, the circle and the chests. The six floor rectangles and the six regions
 * use the same corners, and the inner walls run along their shared edges, so a room can only be
 * resized by changing floor, wall and region together. Furniture is placed by its centre, which
 * means that half its width or depth decides whether it touches a wall or a neighbour.
 */
#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// A family flat: kitchen and living room to the south, a corridor with the bedroom and the bathroom off it,
// and an entrance hall in the north-east. The circle stands in the middle of the living room.
LevelSketch flatLevel() {
    LevelSketch s("flat", "Flat", {-11, -8}, {11, 8});
    s.wallStyle("#FFF8EC", 2.8).wallPattern("wallpaper").outside(Outside::Street).windows(4.5);
    s.floor({-11, -8}, {-4, 0}, "#FCE7A8", "tiles")        // kitchen tiles
        .floor({-4, -8}, {11, 0}, "#F2C48D", "planks")     // living room boards
        .floor({-11, 0}, {2.5, 2.2}, "#F7D9C4", "planks")  // corridor
        .floor({2.5, 0}, {11, 8}, "#F7D9C4", "tiles")      // entrance hall
        .floor({-11, 2.2}, {-2, 8}, "#BFD7FF", "carpet")   // bedroom carpet
        .floor({-2, 2.2}, {2.5, 8}, "#B8F2E6", "tiles");   // bathroom tiles

    s.outerWalls();
    // The long wall between the southern rooms and the rest: its gaps lead from the kitchen to the
    // corridor at x -7.5, and from the living room to the corridor at x -1 and to the hall at x
    // 7.5.
    s.wallAlongX(0, -11, 11, {{-7.5, 1.6}, {-1, 2.4}, {7.5, 2.0}});
    s.wallAlongZ(-4, -8, 0, {{-4, 1.6}});
    // Ends at x 2.5, where the bathroom's east wall begins, so the corridor runs into the entrance
    // hall without a door. The gaps lead to the bedroom at x -5 and the bathroom at x 0.2.
    s.wallAlongX(2.2, -11, 2.5, {{-5, 1.6}, {0.2, 1.5}});
    // Neither this wall nor the next has a gap, which leaves the corridor as the only way into the
    // bedroom and the bathroom.
    s.wallAlongZ(-2, 2.2, 8);
    s.wallAlongZ(2.5, 2.2, 8);

    // Kitchen.
    s.box("Kitchen Counter", {-7.95, -7.575}, 5.9, 0.9, 0.65, "#84A59D")
        .box("Fridge", {-10.55, -6.9}, 0.7, 1.9, 0.7, "#E9F5F9")
        .box("Cooker Counter", {-10.575, -3.5}, 0.65, 0.9, 2.4, "#84A59D")
        .box("Dining Table", {-7.5, -3.8}, 1.8, 0.75, 1.0, "#D4A373");
    // The chairs stand 0.95 either side of the table's centre at z -3.8. Those to the south keep
    // the default turn and those to the north get 180; the desk chair in the bedroom, west of its
    // desk, gets 90.
    s.prop("chair", {-8.0, -4.75})
        .prop("chair", {-7.0, -4.75})
        .prop("chair", {-8.0, -2.85}, 180)
        .prop("chair", {-7.0, -2.85}, 180)
        .prop("bin", {-4.5, -7.5})
        .prop("milk_churn", {-4.45, -6.2})
        .prop("stool", {-9.5, -6.7})
        .prop("bucket", {-10.5, -1.8})
        .prop("washing_machine", {-10.5, -0.8})
        .prop("fruit_crate", {-5.0, -0.6});

    // Living room.
    s.box("Sofa", {10.4, -4}, 0.9, 0.85, 2.4, "#4A90E2")
        .box("Coffee Table", {8.8, -4}, 0.7, 0.45, 1.3, "#C68B59")
        .box("Armchair", {8.8, -6.6}, 0.9, 0.8, 0.9, "#F28482")
        .box("Armchair", {8.8, -1.4}, 0.9, 0.8, 0.9, "#F28482")
        .box("TV Stand", {3.5, -7.65}, 2.0, 0.5, 0.45, "#6D597A")
        .box("Bookshelf", {-2.2, -7.7}, 2.0, 2.0, 0.4, "#B5838D")
        .box("Upright Piano", {-3.55, -1.5}, 0.6, 1.2, 1.5, "#3D405B");
    s.prop("cushion", {9.4, -5.6}, 15)
        .prop("cushion", {8.0, -4.0})
        .prop("pot_plant", {10.5, -7.5})
        .prop("floor_lamp", {10.6, -1.9})
        .prop("books_stack", {-0.9, -7.6})
        .prop("toy_car", {6.0, -7.4}, 30)
        .prop("vase", {-3.6, -6.8})
        .prop("beach_ball", {0.0, -5.5})
        .prop("globe", {-2.5, -1.2});

    // Corridor and entrance hall.
    s.box("Hall Cabinet", {-10.65, 1.1}, 0.5, 0.9, 1.2, "#CB997E")
        .box("Shoe Cabinet", {10.65, 4.0}, 0.5, 1.0, 2.0, "#A5A58D")
        .box("Coat Cupboard", {10.55, 7.2}, 0.7, 2.0, 1.2, "#B08968")
        .box("Bench", {6.5, 7.675}, 1.6, 0.45, 0.45, "#B08968")
        .box("Console Table", {2.85, 5.0}, 0.5, 0.8, 1.4, "#CB997E")
        .cylinder("Round Hall Table", {6.8, 4.2}, 1.1, 0.75, "#E9C46A")
        .box("Sideboard", {4.9, 0.45}, 1.8, 0.9, 0.5, "#CB997E");
    s.prop("pot_plant", {-3.2, 1.85})
        .prop("hat_stand", {9.5, 7.5})
        .prop("suitcase", {10.5, 1.2}, 90)
        .prop("water_cooler", {3.0, 7.5})
        .prop("fire_extinguisher", {10.6, 2.4})
        .prop("cardboard_box", {5.0, 7.5})
        .prop("pot_plant", {2.9, 3.0})
        .prop("vase", {8.4, 7.6})
        .prop("chair", {6.8, 5.2}, 180)
        .prop("bin", {9.6, 0.45});

    // Bedroom.
    s.box("Double Bed", {-7.5, 6.85}, 1.8, 0.6, 2.1, "#F6BD60")
        .box("Nightstand", {-8.75, 7.6}, 0.5, 0.55, 0.5, "#C9ADA7")
        .box("Nightstand", {-6.25, 7.6}, 0.5, 0.55, 0.5, "#C9ADA7")
        .box("Wardrobe", {-10.6, 4.3}, 0.6, 2.1, 1.8, "#9A8C98")
        .box("Desk", {-2.45, 4.5}, 0.7, 0.75, 1.4, "#DDB892")
        .box("Dresser", {-3.5, 7.65}, 1.2, 0.9, 0.5, "#E5989B");
    s.prop("chair", {-3.15, 4.5}, 90)
        .prop("laundry_basket", {-10.5, 6.5})
        .prop("teddy_bear", {-9.3, 6.0})
        .prop("toy_car", {-5.0, 4.5}, 60)
        .prop("cushion", {-5.9, 6.5})
        .prop("suitcase", {-10.5, 2.8})
        .prop("books_stack", {-2.45, 3.4})
        .prop("floor_lamp", {-9.5, 7.6})
        .prop("shoe_box", {-4.6, 7.6});

    // Bathroom.
    s.box("Bathtub", {0.25, 7.5}, 1.7, 0.6, 0.8, "#FFFFFF")
        .box("Toilet", {-1.55, 6.0}, 0.6, 0.8, 0.7, "#FAFAFA")
        .box("Sink", {2.1, 5.5}, 0.55, 0.9, 0.6, "#E0FBFC");
    s.prop("washing_machine", {2.05, 3.3})
        .prop("toilet_roll", {-1.7, 5.2})
        .prop("toilet_roll", {-1.7, 6.8})
        .prop("bucket", {-1.6, 3.0})
        .prop("rubber_duck", {1.6, 7.0})
        .prop("laundry_basket", {2.05, 6.8})
        .prop("bin", {1.6, 2.7});

    // The six rectangles cover the 22 by 16 flat without gap or overlap. The corridor and the
    // entrance hall are two rectangles under one name, so they count as the same area.
    s.region("Kitchen", {-11, -8}, {-4, 0})
        .region("LivingRoom", {-4, -8}, {11, 0}, 4)
        .region("Hall", {-11, 0}, {2.5, 2.2}, 2)
        .region("Hall", {2.5, 0}, {11, 8})
        .region("Bedroom", {-11, 2.2}, {-2, 8})
        .region("Toilet", {-2, 2.2}, {2.5, 8}, 2)
        .requireAreas({"Toilet", "Kitchen", "LivingRoom", "Bedroom", "Hall"});

    // The second rug shares the dining table's centre and reaches 0.6 beyond it on each side.
    s.rug({6.0, -4.0}, 3.2, 2.4, "#E07A5F")
        .rug({-7.5, -3.8}, 3.0, 2.2, "#81B29A")
        .rug({-7.5, 5.2}, 2.6, 1.6, "#F2CC8F");
    // x 3.5 is the middle of the living room, which runs from -4 to 11. The furniture keeps out of
    // x 1 to 6 and z -6.1 to -1.1.
    s.spawner({3.5, -3.6}, 2.5);
    // The key is plain text, so a misspelt name still compiles.
    s.balance("hunterSearchRadius", 9);
    // One chest for each of the five areas: kitchen, living room, bedroom, hall and bathroom, in
    // that order.
    s.chest({-5.0, -2.2}, 90)
        .chest({0.5, -7.0})
        .chest({-4.0, 5.5}, 45)
        .chest({8.0, 4.0}, -90)
        .chest({0.3, 4.5});
    return s;
}

}  // namespace hideaway::levelgen
