/*
 * Builds the clothes shop as one LevelSketch: floors and walls first, then furniture and props,
 * then the named regions, the circle and the chests. The chained calls all work on the same
 * sketch, which is returned at the end. Positions are x and z on the ground, with z growing to the
 * north. Room borders are repeated as plain numbers in the floor, wall and region calls, so moving
 * a border means changing each of them.
 */
#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// A fashion shop: rows of clothes racks on the west of the sales floor, shoes, tables and the cash desk on
// the east, four fitting rooms along the north-west wall and a stockroom behind the north-east wall.
LevelSketch clothesShopLevel() {
    LevelSketch s("clothes_shop", "Clothes Shop", {-12, -9}, {12, 9});
    s.wallStyle("#F48FB1", 3.0).wallPattern("wallpaper").outside(Outside::Street).windows(5.0);
    s.floor({-12, -9}, {12, 5.5}, "#FFE8D6", "planks")
        .floor({-12, 5.5}, {-2, 9}, "#FAD2E1", "carpet")
        .floor({-2, 5.5}, {12, 9}, "#E9E3D5", "tiles");

    s.outerWalls();
    // This wall and the next follow the edges of the stockroom's tiles, z 5.5 and x -2, so the
    // gaps at x 1 and x 8 are the only ways in.
    s.wallAlongX(5.5, -2, 12, {{1, 1.6}, {8, 1.6}});
    s.wallAlongZ(-2, 5.5, 9);
    for (double x : {-9.5, -7.0, -4.5}) s.wall({x, 6.0}, {x, 9}, "#FFFFFF", 2.4, 0.1);

    // Fitting rooms: a mirror and a stool in each.
    const char* item[] = {"folded_clothes", "shoe_box", "hat_stand", "suitcase"};
    // The loop count has to match the length of item, which is indexed by k.
    for (int k = 0; k < 4; ++k) {
        // The middle of a cubicle 2.5 wide: k = 1 gives -8.25, halfway between the partitions at
        // -9.5 and -7.
        const double x = -10.75 + 2.5 * k;
        s.box("Mirror", {x, 8.83}, 1.2, 2.0, 0.1, "#DDEBF7")
            .cylinder("Fitting Stool", {x + 0.8, 8.4}, 0.45, 0.45, "#F9C74F");
        s.prop(item[k], {x - 0.75, 8.4});
    }

    // Clothes racks on the west of the floor.
    for (double z : {-6.5, -3.5, -0.5, 2.5}) {
        for (double x : {-9.0, -5.2}) {
            // Comparing with == works because x and z are copied unchanged from the loop lists. A
            // position changed there must change here too, or its round rack becomes a box.
            const bool round = (x == -9.0 && z == -0.5) || (x == -5.2 && z == -3.5);
            if (round)
                s.cylinder("Round Rack", {x, z}, 1.3, 1.4, "#9B5DE5");
            else
                s.box("Clothes Rack", {x, z}, 2.0, 1.5, 0.5, z < 0 ? "#00BBF9" : "#F15BB5");
        }
    }
    s.box("Window Display", {-6, -8.4}, 3.0, 0.3, 1.0, "#FEE440");
    s.prop("mannequin_bust", {-7.9, -8.4})
        .prop("mannequin_bust", {-4.1, -8.4})
        .prop("folded_clothes", {-9.0, -5.7}, 10)
        .prop("hat_stand", {-11.4, -1.8})
        .prop("shoe_box", {-7.1, 1.2}, 30)
        .prop("folded_clothes", {-5.2, 3.3})
        .prop("pot_plant", {-11.4, -8.4})
        .prop("beach_ball", {-3.2, -6.0})
        .prop("suitcase", {-11.5, 4.0}, 90);

    // Shoes, tables and the cash desk on the east.
    s.box("Shoe Wall", {11.6, 1.5}, 0.6, 2.0, 5.0, "#FF9F1C")
        .box("Display Table", {8, 0}, 1.6, 0.75, 1.0, "#CDB4DB")
        .box("Display Table", {8, 3.5}, 1.6, 0.75, 1.0, "#CDB4DB")
        .cylinder("Mannequin Platform", {6.8, -1.0}, 1.2, 0.3, "#FEE440")
        .box("Ottoman", {1.5, 2.0}, 2.0, 0.45, 0.8, "#F15BB5")
        .box("Cash Desk", {9.8, -5.5}, 0.8, 0.9, 3.0, "#9B5DE5")
        .box("Jeans Table", {6.5, -8.2}, 1.6, 0.75, 1.0, "#00BBF9")
        .box("Clothes Rack", {3.0, 4.6}, 2.0, 1.5, 0.5, "#F15BB5");
    s.prop("shoe_box", {10.9, -0.5})
        .prop("shoe_box", {10.9, 0.6}, 15)
        .prop("shoe_box", {10.9, 3.6}, -10)
        .prop("mannequin_bust", {8.0, 1.75})
        .prop("folded_clothes", {6.8, 3.5}, 90)
        .prop("hat_stand", {5.2, 4.8})
        .prop("pot_plant", {11.4, -8.4})
        .prop("bin", {11.4, -3.5})
        .prop("folded_clothes", {2.9, 2.0}, 90)
        .prop("shoe_box", {-0.2, 2.1}, 45)
        .prop("bin", {-1.5, -8.5});

    // Stockroom.
    s.box("Stock Shelving", {3, 8.55}, 6.0, 2.0, 0.6, "#8D99AE")
        .box("Stock Shelving", {10, 8.55}, 3.0, 2.0, 0.6, "#8D99AE")
        .box("Packing Table", {4.5, 6.5}, 1.6, 0.75, 0.8, "#DDB892");
    s.prop("cardboard_box", {-1.4, 8.4})
        .prop("cardboard_box", {-1.4, 7.5}, 20)
        .prop("cardboard_box", {7.2, 8.5}, 10)
        .prop("suitcase", {11.5, 6.3}, 90)
        .prop("folded_clothes", {6.0, 6.3})
        .prop("mannequin_bust", {11.45, 7.4});

    // Zone_A begins at z 6, where the partitions begin, and not at the carpet's edge at 5.5.
    s.region("Zone_A", {-12, 6.0}, {-2, 9}, 4)
        .region("Zone_B", {-12, -9}, {-3, 5.5}, 4)
        .region("Zone_C", {-2, 5.5}, {12, 9}, 3)
        .region("ClothesShop", {-3, -9}, {12, 5.5}, 4)
        .requireAreas({"ClothesShop", "Zone_A", "Zone_B", "Zone_C"});

    // Nothing is placed from x 0 to 5 and z -7 to -2, which keeps the floor around the circle
    // open.
    s.spawner({2.5, -4.5}, 2.5);
    // The first chest stands in the second cubicle, the third between the cash desk and the east
    // wall.
    s.chest({-8.25, 7.4})
        .chest({-7.1, -2.0}, 90)
        .chest({10.85, -5.5})
        .chest({2.5, 7.2})
        .chest({9.3, 2.0}, -90);
    return s;
}

}  // namespace hideaway::levelgen
