#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// A summer camp in a meadow, fenced to the north and south and hedged to the east and west: tents in the
// north-west, picnic tables in the south-west, a wood of trees in the east, a tea stall with its china in
// the south-east and the campfire in the middle. The circle stands on the lawn south of the fire.
LevelSketch campLevel() {
    LevelSketch s("camp", "Camp", {-15, -12}, {15, 12});
    s.floor({-15, -12}, {15, 12}, "#7CCF6B", "grass");
    s.outside(Outside::Forest);
    const char* fence = "#A1744B";
    const char* hedge = "#2D6A4F";
    s.wall({-15.3, -12}, {15.3, -12}, fence, 1.0, 0.2)
        .wall({-15.3, 12}, {15.3, 12}, fence, 1.0, 0.2)
        .wall({-15, -11.9}, {-15, 11.9}, hedge, 1.2, 0.6)
        .wall({15, -11.9}, {15, 11.9}, hedge, 1.2, 0.6);

    // Campfire with logs to sit on, the pond and the wood pile.
    s.cylinder("Campfire", {0, 3.5}, 1.2, 0.4, "#E85D04")
        .cylinder("Pond", {2, 9}, 3.0, 0.35, "#48CAE4")
        .box("Wood Pile", {-2.5, 10.8}, 2.0, 0.8, 0.8, "#8B5A2B");
    s.prop("log", {0, 2.1}).prop("log", {1.4, 3.5}, 90).prop("log", {-1.4, 3.5}, 90).prop("log", {0, 4.9});
    s.prop("lantern", {-0.9, 10.6}).prop("bucket", {3.9, 7.6});

    // Tents.
    s.box("Tent", {-12, 8.5}, 2.4, 1.6, 2.6, "#F77F00")
        .box("Tent", {-7.5, 9}, 2.4, 1.6, 2.6, "#3A86FF")
        .box("Tent", {-12, 3.0}, 2.4, 1.6, 2.6, "#FFBE0B", 90)
        .box("Tent", {-7.0, 4.0}, 2.0, 1.4, 2.2, "#FF006E");
    s.prop("tent_bag", {-10.3, 9.4})
        .prop("tent_bag", {-13.6, 5.6})
        .prop("lantern", {-9.0, 7.2})
        .prop("kettle", {-5.6, 5.4})
        .prop("cauldron", {-9.6, 2.0})
        .prop("lantern", {-12.0, 11.2})
        .prop("log", {-5.5, 8.2}, 30)
        .prop("grain_sack", {-13.9, 0.9});

    // The wood.
    const Vec2 trees[] = {{7, 10},  {10, 9}, {13, 10.5},  {12.5, 7}, {8.5, 6.5},
                          {6.5, 3}, {11, 4}, {13.5, 2.5}, {9, 0.5},  {12, -1.5}};
    for (const Vec2& t : trees) s.cylinder("Tree", t, 1.1, 3.0, "#2D6A4F");
    s.cylinder("Bush", {5.0, 0.0}, 1.2, 0.9, "#52B788").cylinder("Bush", {14.0, 5.0}, 1.2, 0.9, "#52B788");
    s.prop("tree_stump", {10.2, 2.2})
        .prop("tree_stump", {14.0, 8.8})
        .prop("tree_stump", {6.0, 7.8})
        .prop("gnome", {8.4, 8.6})
        .prop("gnome", {11.2, 6.0})
        .prop("gnome", {7.4, 1.2})
        .prop("watering_can", {5.6, 5.0}, 40)
        .prop("lantern", {10.6, -0.2})
        .prop("log", {13.0, -3.2}, 70);

    // Picnic tables, each with a bench either side.
    for (const Vec2& c : {Vec2{-11, -2.5}, Vec2{-11, -7}, Vec2{-6.5, -10}}) {
        s.box("Picnic Table", c, 2.0, 0.75, 0.9, "#BC6C25")
            .box("Picnic Bench", {c.x, c.z - 0.75}, 2.0, 0.45, 0.35, "#DDA15E")
            .box("Picnic Bench", {c.x, c.z + 0.75}, 2.0, 0.45, 0.35, "#DDA15E");
    }
    s.box("Barbecue", {-6.5, -5.0}, 1.0, 0.9, 0.6, "#343A40");
    s.prop("picnic_basket", {-13.3, -2.5})
        .prop("picnic_basket", {-8.6, -7.0}, 90)
        .prop("fruit_crate", {-13.4, -7.0}, 90)
        .prop("stool", {-5.1, -5.0})
        .prop("stool", {-8.2, -10.0})
        .prop("milk_churn", {-14.2, -11.2})
        .prop("pumpkin", {-4.2, -10.8})
        .prop("beach_ball", {-8.5, -0.6})
        .prop("picnic_basket", {-4.6, -10.0}, 90);

    // Tea stall and its china.
    s.box("Tea Stall Counter", {9.5, -8}, 3.0, 0.9, 0.8, "#E9C46A")
        .box("China Dresser", {11, -11.4}, 2.4, 1.8, 0.5, "#CDB4DB")
        .cylinder("Tea Table", {7, -5.5}, 1.0, 0.75, "#F4A261")
        .cylinder("Tea Table", {12, -5.5}, 1.0, 0.75, "#F4A261");
    s.prop("teapot", {7, -4.6})
        .prop("teapot", {9.5, -9.0})
        .prop("plate_stack", {12.9, -5.5})
        .prop("plate_stack", {8.4, -11.3})
        .prop("plate_stack", {13.3, -11.2})
        .prop("vase", {6.1, -5.5})
        .prop("vase", {14.2, -8.0})
        .prop("picnic_basket", {5.2, -9.4});

    s.region("Tent", {-15, 0}, {-3.5, 12}, 4)
        .region("Tree", {4, -3}, {15, 12}, 4)
        .region("Table", {-15, -12}, {-3.5, 0}, 4)
        .region("China", {4, -12}, {15, -3}, 3)
        .requireAreas({"Table", "Tree", "China", "Tent"});

    s.spawner({0, -5}, 2.5);
    s.balance("hunterSearchRadius", 12);
    s.chest({-9, -4.8}, 90).chest({-4.5, 6.5}).chest({10.5, -2.6}).chest({4.5, -11}).chest({0.2, 11.2});
    return s;
}

}  // namespace hideaway::levelgen
