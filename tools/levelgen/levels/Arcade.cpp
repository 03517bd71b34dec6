#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// An amusement arcade: two double rows of game cabinets in the north-west, table games in the east, a prize
// counter in the north-east, claw machines, a photo booth and a dance machine along the south wall and a
// snack bar on the west side. The circle stands on the open floor by the entrance.
LevelSketch arcadeLevel() {
    LevelSketch s("arcade", "Arcade", {-13, -9}, {13, 9});
    s.wallStyle("#FF5D8F", 3.2).wallPattern("wallpaper").outside(Outside::Street).windows(6.0);
    s.floor({-13, -9}, {13, 9}, "#5A48D6", "carpet");
    s.outerWalls();

    // Game cabinets, back to back, with stools in front.
    const char* colors[] = {"#00F5D4", "#FEE440", "#F15BB5", "#FF9F1C"};
    for (int i = 0; i < 8; ++i) {
        const double x = -10.5 + i;
        const char* c = colors[i % 4];
        s.box("Game Cabinet", {x, 2.25}, 0.9, 1.9, 0.9, c, 180)
            .box("Game Cabinet", {x, 3.15}, 0.9, 1.9, 0.9, colors[(i + 1) % 4])
            .box("Game Cabinet", {x, 6.3}, 0.9, 1.9, 0.9, colors[(i + 2) % 4], 180)
            .box("Game Cabinet", {x, 7.2}, 0.9, 1.9, 0.9, colors[(i + 3) % 4]);
    }
    for (double x : {-10.5, -8.5, -6.5, -4.5}) s.prop("arcade_stool", {x, 1.35});
    s.prop("arcade_stool", {-10.5, 4.0}).prop("arcade_stool", {-3.5, 5.45});
    s.prop("mini_cabinet", {-1.6, 8.4}).prop("bin", {-2.4, 2.7}).prop("cardboard_box", {-12.3, 8.3});

    // Table games and hoop lanes in the east.
    s.box("Air Hockey Table", {6, 1}, 2.0, 0.8, 1.1, "#00BBF9")
        .box("Air Hockey Table", {6, 4.5}, 2.0, 0.8, 1.1, "#F15BB5")
        .box("Pool Table", {9.8, 2.5}, 2.4, 0.8, 1.3, "#2EC4B6")
        .box("Hoop Lane", {11.4, -7.5}, 3.0, 2.2, 1.0, "#FF9F1C")
        .box("Hoop Lane", {11.4, -6.3}, 3.0, 2.2, 1.0, "#FEE440");
    s.prop("arcade_stool", {4.4, 1.0})
        .prop("mini_cabinet", {12.4, 0.5}, -90)
        .prop("mini_cabinet", {12.4, 4.0}, -90)
        .prop("beach_ball", {8.2, -4.2})
        .prop("traffic_cone", {9.4, -8.4})
        .prop("toy_car", {7.8, 5.6}, 30)
        .prop("rubber_duck", {9.8, 4.0});

    // Prize counter with its shelf behind.
    s.cylinder("Token Kiosk", {1.0, 4.8}, 1.3, 1.3, "#FEE440");
    s.prop("bin", {1.0, 3.8});
    s.box("Prize Counter", {9, 6.6}, 4.0, 1.0, 0.8, "#FEE440")
        .box("Prize Shelf", {9, 8.6}, 4.0, 2.0, 0.5, "#9B5DE5");
    s.prop("rubber_duck", {6.5, 8.5})
        .prop("toy_car", {10.8, 8.0}, -20)
        .prop("gumball_machine", {6.3, 6.4})
        .prop("gumball_machine", {3.9, 7.4})
        .prop("beach_ball", {4.5, 8.3});

    // Claw machines, photo booth and dance machine along the south wall.
    for (double x : {-11.5, -10.3, -9.1}) s.box("Claw Machine", {x, -8.35}, 1.0, 2.0, 1.0, "#00F5D4");
    s.box("Photo Booth", {-4.5, -8.0}, 1.4, 2.2, 1.4, "#F15BB5")
        .box("Dance Platform", {5.5, -7.6}, 2.0, 0.25, 1.6, "#00BBF9")
        .box("Dance Screen", {5.5, -8.65}, 2.0, 2.2, 0.4, "#14213D");
    s.prop("gumball_machine", {-7.8, -8.5})
        .prop("pot_plant", {-3.2, -8.5})
        .prop("pot_plant", {3.3, -8.5})
        .prop("fire_extinguisher", {12.7, -3.0})
        .prop("bin", {8.0, -8.5});

    // Snack bar on the west side.
    s.box("Snack Counter", {-10.9, -3.5}, 0.8, 1.0, 3.0, "#FF9F1C")
        .cylinder("Snack Table", {-8, -4.5}, 0.8, 0.75, "#FEE440")
        .cylinder("Snack Table", {-8, -1.8}, 0.8, 0.75, "#FEE440");
    s.prop("popcorn_machine", {-7.9, -6.3})
        .prop("popcorn_machine", {-12.4, 0.6})
        .prop("arcade_stool", {-7.2, -4.5})
        .prop("arcade_stool", {-8.8, -1.8})
        .prop("bin", {-10.9, -0.9});

    s.region("Zone_C", {6, 5.5}, {13, 9}, 3)
        .region("Zone_C", {-13, -6}, {-6.5, 0}, 2)
        .region("Zone_A", {-13, 1.5}, {-1.5, 9}, 4)
        .region("Zone_B", {3.5, -1}, {13, 6}, 3)
        .region("Arcade", {-13, -9}, {13, 1.5}, 4)
        .region("Arcade", {-1.5, 1.5}, {3.5, 9}, 2)
        .requireAreas({"Arcade", "Zone_A", "Zone_B", "Zone_C"});

    s.spawner({0, -4.5}, 2.5);
    s.chest({-7.5, 8.3}).chest({-12.2, -3.5}).chest({8.2, -0.8}, 90).chest({2.0, 6.5}).chest({12.0, 7.0});
    return s;
}

}  // namespace hideaway::levelgen
