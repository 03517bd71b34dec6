/*
 * Builds the café level by filling one LevelSketch, which is then returned. Coordinates are x to
 * the east and z to the north, and shared numbers tie the steps together: the inner walls at z 2.5
 * and x 0 lie on the seams between floors, and the regions reuse the floor rectangles. Moving a
 * wall therefore means changing floors, openings, regions and nearby furniture with it.
 */
#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// A corner café: round tables and booths in the front room with the counter along its back, a dining room
// with one long table in the north-west and the kitchen in the north-east.
LevelSketch cafeLevel() {
    LevelSketch s("cafe", "Café", {-12, -9}, {12, 9});
    s.wallStyle("#E76F51", 3.0).wallPattern("bricks").outside(Outside::Garden).windows(4.0);
    s.floor({-12, -9}, {12, 2.5}, "#FFF1D0", "tiles")
        .floor({-12, 2.5}, {0, 9}, "#F6D6AD", "planks")
        .floor({0, 2.5}, {12, 9}, "#D8F3DC", "tiles");

    s.outerWalls();
    // Each pair gives an opening's centre and width along the wall, so {-6, 2.4} runs from x -7.2
    // to -4.8. Together with the opening in the next wall they join the three rooms in a ring,
    // leaving no dead end.
    s.wallAlongX(2.5, -12, 12, {{-6, 2.4}, {10.5, 1.6}});
    s.wallAlongZ(0, 2.5, 9, {{6, 1.6}});

    // Front room: round tables with two chairs each, booths on the west wall, the counter at the back.
    for (double x : {-8.5, -5.0, 5.0, 8.5}) {
        for (double z : {-6.5, -3.0}) {
            s.cylinder("Café Table", {x, z}, 0.8, 0.75, "#8D5524");
            s.prop("chair", {x - 0.75, z}, 90).prop("chair", {x + 0.75, z}, -90);
        }
    }
    // Boxes are placed by their centre: with half its 0.7 depth, the seat at -11.55 ends at -11.9,
    // just inside the bounds.
    s.box("Booth Seat", {-11.55, -0.6}, 0.7, 0.9, 2.0, "#2A9D8F")
        .box("Booth Table", {-10.6, -0.6}, 0.7, 0.75, 1.2, "#8D5524")
        .box("Serving Counter", {5.5, 0.6}, 6.0, 0.9, 0.8, "#F4A261")
        .box("Pastry Case", {0.5, 0.6}, 2.0, 1.1, 0.8, "#E9F5F9");
    s.prop("coffee_machine", {4.0, 2.15})
        .prop("cake_stand", {7.5, 2.15})
        .prop("stool", {3.5, -0.3})
        .prop("stool", {5.5, -0.3})
        .prop("stool", {7.5, -0.3})
        .prop("pot_plant", {-11.4, -8.4})
        .prop("pot_plant", {11.4, -8.4})
        .prop("pot_plant", {-2.2, 1.9})
        .prop("books_stack", {-11.5, -2.2})
        .prop("cake_stand", {-1.1, -0.2})
        .prop("teapot", {11.4, 0.2})
        .prop("bin", {11.5, -1.2});

    // Dining room.
    s.box("Long Table", {-6, 6.2}, 5.0, 0.75, 1.1, "#A0522D")
        .box("Sideboard", {-6, 8.65}, 2.4, 0.9, 0.5, "#6D4C41")
        .box("China Cabinet", {-11.6, 5.5}, 0.6, 2.0, 1.6, "#B5838D");
    for (double x : {-7.5, -6.0, -4.5}) s.prop("chair", {x, 5.15}).prop("chair", {x, 7.25}, 180);
    s.prop("candelabra", {-9.0, 8.5})
        .prop("plate_stack", {-11.5, 7.5})
        .prop("teapot", {-3.0, 8.5})
        .prop("vase", {-0.5, 8.5})
        .prop("pot_plant", {-11.4, 3.1})
        .prop("chair", {-9.1, 6.2}, 90);

    // Kitchen.
    s.box("Kitchen Counter", {4, 8.55}, 6.0, 0.9, 0.7, "#74C69D")
        .box("Stove", {8.5, 8.55}, 1.6, 0.9, 0.7, "#495057")
        .box("Fridge", {11.5, 8.5}, 0.8, 1.9, 0.8, "#E9F5F9")
        .box("Prep Island", {5, 5.5}, 3.0, 0.9, 1.2, "#B7E4C7")
        .box("Shelf Rack", {11.6, 4.5}, 0.6, 1.9, 2.0, "#8D99AE")
        .box("Dishwasher", {0.5, 3.3}, 0.8, 0.85, 0.7, "#CED4DA");
    s.prop("kettle", {8.5, 7.9})
        .prop("bucket", {0.5, 8.4})
        .prop("plate_stack", {2.2, 7.9})
        .prop("plate_stack", {6.9, 5.5})
        .prop("milk_churn", {10.3, 8.5})
        .prop("fruit_crate", {11.4, 6.2}, 90)
        .prop("bin", {1.6, 3.0})
        .prop("stool", {3.0, 5.5})
        .prop("cardboard_box", {9.0, 3.2}, 15)
        .prop("coffee_machine", {5.0, 4.5});

    // A renamed region must also be renamed in requireAreas below.
    s.region("Cafe", {-12, -9}, {12, 2.5}, 5)
        .region("Dinner", {-12, 2.5}, {0, 9}, 3)
        .region("Kitchen", {0, 2.5}, {12, 9}, 3)
        .requireAreas({"Cafe", "Dinner", "Kitchen"});

    s.spawner({0, -4.5}, 2.5);
    s.chest({-6.8, -4.75}, 90).chest({10.5, 1.8}).chest({-2.0, 4.0}).chest({8.5, 6.0}).chest({1.5, 6.6}, 90);
    return s;
}

}  // namespace hideaway::levelgen
