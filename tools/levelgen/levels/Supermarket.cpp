/*
 * Builds the supermarket as one LevelSketch, placing the checkouts, shelves, fridges and storeroom
 * before the regions that divide them. The shelf rows set the grid: the borders of Zone_A and
 * Zone_B run along shelf centres and shelf ends, and the four rectangles called Supermarket lie
 * around them. Moving a shelf therefore also moves region borders.
 */
#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// A neighbourhood supermarket: checkouts by the entrance in the south, five aisles of shelves in the middle,
// produce along the west wall, fridges and a deli counter in the north and a storeroom in the north-east.
LevelSketch supermarketLevel() {
    LevelSketch s("supermarket", "Supermarket", {-14, -10}, {14, 10});
    s.wallStyle("#5BC0EB", 3.2).wallPattern("wallpaper").outside(Outside::Street).windows(5.0);
    s.floor({-14, -10}, {14, 4}, "#E8F8F5", "tiles")
        .floor({-14, 4}, {8, 10}, "#E8F8F5", "tiles")
        .floor({8, 4}, {14, 10}, "#D8CFC4", "cobbles");

    s.outerWalls();
    // With the next wall this encloses the cobbled corner, which is also Zone_C. One gap opens
    // west at z 7, the other south at x 11.5, and the stock inside stands clear of both.
    s.wallAlongZ(8, 4, 10, {{7, 1.8}});
    s.wallAlongX(4, 8, 14, {{11.5, 1.8}});

    // Checkouts and the entrance.
    for (double x : {-11.0, -8.0, -5.0}) s.box("Checkout", {x, -6.5}, 0.8, 0.9, 2.2, "#E63946");
    s.box("Trolley Bay", {12.3, -8.6}, 2.4, 1.0, 1.2, "#ADB5BD")
        .box("Service Desk", {10.5, -5.5}, 2.0, 1.0, 0.8, "#FFB703")
        .box("Promo Pallet", {-1.5, -4.2}, 1.4, 1.1, 1.4, "#FF006E")
        .box("Bread Table", {9.6, -8.6}, 1.6, 0.9, 1.0, "#E9C46A");
    s.prop("bin", {-12.6, -6.5})
        .prop("gumball_machine", {-2.6, -9.4})
        .prop("gumball_machine", {-1.8, -9.4})
        .prop("pot_plant", {1.0, -9.5})
        .prop("shopping_basket", {-3.5, -8.5}, 20)
        .prop("water_cooler", {13.5, -6.0})
        .prop("cardboard_box", {-13.4, -9.4});

    // Aisles.
    const double shelves[] = {-10, -6.5, -3, 0.5, 4};
    // Must have as many entries as shelves and the loop below, since one index reads both arrays.
    const char* shelfColors[] = {"#FB8500", "#FFB703", "#FB8500", "#FFB703", "#FB8500"};
    // Rows are 3.5 apart and 1.0 wide, which leaves aisles of 2.5. A length of 7.0 around z 2 puts
    // the ends at -1.5 and 5.5.
    for (int i = 0; i < 5; ++i) s.box("Shelf", {shelves[i], 2.0}, 1.0, 2.0, 7.0, shelfColors[i]);
    s.prop("shopping_basket", {-9.2, 0.5}, 90)
        .prop("cardboard_box", {-7.3, 3.5})
        .prop("shopping_basket", {-5.7, 4.5}, 90)
        .prop("pumpkin", {-3.8, 0.0})
        .prop("traffic_cone", {-1.25, 2.0})
        .prop("cardboard_box", {1.35, -0.5}, 10)
        .prop("shopping_basket", {3.2, 4.0}, 90)
        .prop("fire_extinguisher", {4.7, -1.2})
        .prop("grain_sack", {-2.2, 5.0});

    // Frozen food in the east.
    s.box("Freezer Island", {11, 0}, 1.2, 0.9, 3.0, "#CAF0F8")
        .box("Frozen Fridge", {13.6, 0}, 0.6, 2.0, 5.0, "#90E0EF");
    s.prop("milk_churn", {12.9, 3.2}).prop("beach_ball", {9.5, -2.5}).prop("bin", {9.3, 2.6});

    // Produce along the west wall.
    for (double z : {-3.0, 0.0, 3.0}) s.box("Produce Stand", {-13.2, z}, 1.2, 0.9, 2.0, "#8AC926");
    // The stands are 2.0 long and 3.0 apart, so there is a gap of 1.0 between them; the crate at z
    // 1.5 fills the northern one.
    s.prop("fruit_crate", {-12.2, -1.5}, 90)
        .prop("fruit_crate", {-12.2, 4.6})
        .prop("pumpkin", {-13.4, 5.2})
        .prop("pumpkin", {-13.4, -4.6})
        .prop("fruit_crate", {-13.3, 1.5}, 90);

    // Fridges and the deli in the north.
    s.box("Dairy Fridge", {-9, 9.55}, 6.0, 2.0, 0.7, "#CAF0F8")
        .box("Drinks Fridge", {0, 9.55}, 6.0, 2.0, 0.7, "#90E0EF")
        .box("Deli Counter", {5.5, 8.3}, 3.0, 0.9, 0.8, "#F4A261");
    // The churns and the box fill the spaces beside the two fridges, which span x -12 to -6 and x
    // -3 to 3.
    s.prop("milk_churn", {-5.5, 9.4})
        .prop("milk_churn", {-12.5, 9.4})
        .prop("cardboard_box", {-4.0, 9.4})
        .prop("bin", {3.5, 9.5})
        .prop("shopping_basket", {6.0, 9.5})
        .prop("traffic_cone", {-8.0, 7.5});

    // Storeroom.
    s.box("Pallet Stack", {12.9, 8.9}, 1.6, 1.3, 1.6, "#C8A165")
        .box("Storage Shelving", {10.4, 9.55}, 2.4, 2.0, 0.6, "#8D99AE")
        .box("Storage Shelving", {13.55, 6.0}, 0.6, 2.0, 2.4, "#8D99AE");
    s.prop("crate", {9.0, 4.8})
        .prop("barrel", {8.6, 9.4})
        .prop("grain_sack", {13.4, 4.5})
        .prop("crate", {7.0, 3.9}, 10);

    // Zone_A covers the two aisles from the shelf at x -10 to the one at -3, Zone_B the two from
    // -3 to 4. The fourth rectangle starts at 4.5, the east face of the last shelf.
    s.region("Supermarket", {-14, -10}, {14, -1.5}, 4)
        .region("Supermarket", {-14, -1.5}, {-10, 10}, 2)
        .region("Supermarket", {-10, 5.5}, {8, 10}, 3)
        .region("Supermarket", {4.5, -1.5}, {14, 4}, 2)
        .region("Zone_A", {-10, -1.5}, {-3, 5.5}, 4)
        .region("Zone_B", {-3, -1.5}, {4, 5.5}, 4)
        .region("Zone_C", {8, 4}, {14, 10}, 3)
        .requireAreas({"Supermarket", "Zone_A", "Zone_B", "Zone_C"});

    // The floor from x 2 to 7 and z -8 to -3 is kept free of fixtures and props.
    s.spawner({4.5, -5.5}, 2.5);
    s.balance("hunterSearchRadius", 11);
    // This chest stands midway between the checkouts at x -11 and -8; the third is in line with
    // the aisle centred on x 2.25.
    s.chest({-9.5, -8.8})
        .chest({-7.7, 1.0}, 90)
        .chest({2.25, 6.5})
        .chest({10.5, 6.2}, -90)
        .chest({12.2, -3.2});
    return s;
}

}  // namespace hideaway::levelgen
