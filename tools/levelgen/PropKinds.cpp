/*
 * Holds the fixed catalogue of props and the fixed list of area type names, and answers lookups in
 * both. Each table is built on the first call that needs it and then stays unchanged until the
 * program ends, so callers may keep the references and pointers they get. The lookups go through
 * the same accessors that hand out the whole tables, so both views agree. The tables are linked
 * only by spelling: a prop names its areas as plain text, and nothing here checks that text
 * against the list of area names.
 */
#include "tools/levelgen/PropKinds.h"

#include <algorithm>

namespace hideaway::levelgen {

namespace {

using Names = std::vector<std::string>;

// Gives the catalogue rows one fixed argument order: type, name, shape, width, height, depth,
// colours, areas, throwable. The three sizes are all doubles and the first three arguments are all
// strings, so the compiler accepts swapped values without a word.
PropKind kind(std::string type, std::string name, std::string shape, double width, double height,
              double depth, Names colors, Names areaTypes, bool isThrowable) {
    // The values are matched to PropKind's members by position, so reordering those members means
    // reordering this list too. The strings and lists arrive by value and are moved on, which
    // saves a second copy.
    return {std::move(type), std::move(name),   std::move(shape),     width,      height,
            depth,           std::move(colors), std::move(areaTypes), isThrowable};
}

// Rules for a new row: give it a type no other row uses, because findPropKind stops at the first
// match. List at least one colour, as writeMap takes the first without checking that it exists,
// and write it as a hash and six hex digits. Spell area types exactly as in areaTypeNames.
// Cylinders, cones and spheres here have equal width and depth, so keep them round. Whether a prop
// can be thrown is stated per row and does not follow from size: the hat stand is 1.2 high and
// throwable, the smaller fire extinguisher is not.
std::vector<PropKind> makeCatalogue() {
    // The vector copies its rows out of the braced list, since the elements of such a list are
    // const. That cost is paid once, because propKinds keeps the result.
    return {
        // Universal things that fit in anywhere.
        kind("pot_plant", "Pot Plant", "cylinder", 0.5, 0.9, 0.5, {"#4CAF50", "#D9774B"}, {"Any"}, true),
        kind("bin", "Bin", "cylinder", 0.4, 0.6, 0.4, {"#90A4AE", "#455A64"}, {"Any"}, true),
        kind("cardboard_box", "Cardboard Box", "box", 0.6, 0.5, 0.6, {"#C89F6A", "#8D6E63"}, {"Any"}, true),
        kind("beach_ball", "Beach Ball", "sphere", 0.5, 0.5, 0.5, {"#FF595E", "#FFCA3A", "#1982C4"}, {"Any"},
             true),

        // Home.
        kind("chair", "Chair", "box", 0.5, 0.9, 0.5, {"#E07A3F", "#8A5A2B"},
             {"Kitchen", "Dinner", "Cafe", "LivingRoom"}, true),
        kind("stool", "Stool", "cylinder", 0.4, 0.6, 0.4, {"#F4A259", "#5B3A29"},
             {"Kitchen", "Cafe", "Table"}, true),
        kind("floor_lamp", "Floor Lamp", "cylinder", 0.4, 1.2, 0.4, {"#FFE066", "#6D6875"},
             {"LivingRoom", "Bedroom", "Hall"}, true),
        kind("toilet_roll", "Toilet Roll", "cylinder", 0.3, 0.3, 0.3, {"#FFFFFF", "#D6E4F0"}, {"Toilet"},
             true),
        kind("bucket", "Bucket", "cylinder", 0.4, 0.4, 0.4, {"#29B6F6", "#FFFFFF"},
             {"Toilet", "Kitchen", "Pirates"}, true),
        kind("vase", "Vase", "cylinder", 0.35, 0.6, 0.35, {"#5C6BC0", "#FFFFFF", "#FFCA28"},
             {"LivingRoom", "Hall", "Castle", "China"}, true),
        kind("teapot", "Teapot", "sphere", 0.4, 0.4, 0.4, {"#F06292", "#FFFFFF"},
             {"Kitchen", "Cafe", "Dinner", "China"}, true),
        kind("cushion", "Cushion", "box", 0.55, 0.3, 0.55, {"#FF6F91", "#FFC75F"}, {"LivingRoom", "Bedroom"},
             true),
        kind("laundry_basket", "Laundry Basket", "cylinder", 0.55, 0.55, 0.55, {"#81D4FA", "#FFFFFF"},
             {"Bedroom", "Toilet"}, true),
        kind("kettle", "Kettle", "cylinder", 0.3, 0.35, 0.3, {"#EF5350", "#37474F"},
             {"Kitchen", "Cafe", "Tent"}, true),
        kind("washing_machine", "Washing Machine", "box", 0.6, 0.85, 0.6, {"#FFFFFF", "#90CAF9"},
             {"Toilet", "Kitchen"}, false),
        kind("books_stack", "Books Stack", "box", 0.4, 0.35, 0.3, {"#E76F51", "#2A9D8F", "#F4A261"},
             {"LivingRoom", "Bedroom", "Castle", "Cafe"}, true),
        kind("suitcase", "Suitcase", "box", 0.6, 0.7, 0.3, {"#6A4C93", "#FFCA3A"},
             {"Bedroom", "Hall", "ClothesShop"}, true),
        kind("rubber_duck", "Rubber Duck", "sphere", 0.35, 0.35, 0.35, {"#FFD60A", "#FF7F11"},
             {"Toilet", "Arcade"}, true),
        kind("toy_car", "Toy Car", "box", 0.5, 0.3, 0.35, {"#E63946", "#1D3557"},
             {"Bedroom", "LivingRoom", "Arcade"}, true),
        kind("teddy_bear", "Teddy Bear", "capsule", 0.4, 0.55, 0.35, {"#C08552", "#FFE8D6"}, {"Bedroom"},
             true),
        kind("fire_extinguisher", "Fire Extinguisher", "cylinder", 0.3, 0.7, 0.3, {"#E53935", "#212121"},
             {"Hall", "Kitchen", "Supermarket", "Arcade"}, false),
        kind("water_cooler", "Water Cooler", "cylinder", 0.4, 1.2, 0.4, {"#4FC3F7", "#FFFFFF"},
             {"Hall", "Supermarket"}, false),
        kind("globe", "Globe", "sphere", 0.45, 0.45, 0.45, {"#48CAE4", "#80ED99", "#BC8A5F"},
             {"LivingRoom", "Pirates", "Castle"}, true),

        // Shops.
        kind("traffic_cone", "Traffic Cone", "cone", 0.45, 0.75, 0.45, {"#FF7F11", "#FFFFFF"},
             {"Supermarket", "Hall", "Zone_C"}, true),
        kind("shopping_basket", "Shopping Basket", "box", 0.5, 0.35, 0.35, {"#E63946", "#F1FAEE"},
             {"Supermarket", "Zone_A", "Zone_B"}, true),
        kind("fruit_crate", "Fruit Crate", "box", 0.6, 0.35, 0.45, {"#C8A165", "#E63946", "#8AC926"},
             {"Supermarket", "Kitchen", "Table"}, true),
        kind("milk_churn", "Milk Churn", "cylinder", 0.4, 0.7, 0.4, {"#ECEFF1", "#1565C0"},
             {"Supermarket", "Kitchen", "Table"}, false),
        kind("pumpkin", "Pumpkin", "sphere", 0.5, 0.45, 0.5, {"#FF8C1A", "#3E8E41"},
             {"Supermarket", "Castle", "Table"}, true),
        kind("mannequin_bust", "Mannequin Bust", "capsule", 0.45, 1.1, 0.35, {"#F5DEB3", "#212121"},
             {"ClothesShop"}, false),
        kind("folded_clothes", "Folded Clothes", "box", 0.5, 0.3, 0.4, {"#FF99C8", "#A9DEF9", "#FCF6BD"},
             {"ClothesShop", "Bedroom"}, true),
        kind("shoe_box", "Shoe Box", "box", 0.45, 0.3, 0.3, {"#FB8500", "#FFFFFF"},
             {"ClothesShop", "Bedroom"}, true),
        kind("hat_stand", "Hat Stand", "cylinder", 0.4, 1.2, 0.4, {"#8D6E63", "#FFB703"},
             {"ClothesShop", "Hall"}, true),

        // Arcade.
        kind("arcade_stool", "Arcade Stool", "cylinder", 0.45, 0.7, 0.45, {"#F72585", "#3A0CA3"}, {"Arcade"},
             true),
        kind("mini_cabinet", "Mini Game Cabinet", "box", 0.7, 1.2, 0.6, {"#4CC9F0", "#7209B7", "#FFD60A"},
             {"Arcade"}, false),
        kind("popcorn_machine", "Popcorn Machine", "box", 0.6, 1.1, 0.5, {"#E63946", "#FFD60A"},
             {"Arcade", "Cafe"}, false),
        kind("gumball_machine", "Gumball Machine", "capsule", 0.4, 1.0, 0.4, {"#EF233C", "#8ECAE6"},
             {"Arcade", "Supermarket"}, false),

        // Café and dining.
        kind("cake_stand", "Cake Stand", "cylinder", 0.35, 0.45, 0.35, {"#FFC8DD", "#FFFFFF"},
             {"Cafe", "Dinner"}, true),
        kind("coffee_machine", "Coffee Machine", "box", 0.45, 0.55, 0.4, {"#6D4C41", "#CFD8DC"},
             {"Cafe", "Kitchen"}, false),
        kind("plate_stack", "Plate Stack", "cylinder", 0.35, 0.3, 0.35, {"#FFFFFF", "#4895EF"},
             {"China", "Kitchen", "Dinner", "Cafe"}, true),
        kind("candelabra", "Candelabra", "cylinder", 0.35, 0.7, 0.35, {"#FFD700", "#FFF3B0"},
             {"Castle", "Dinner"}, true),

        // Ship and castle.
        kind("barrel", "Barrel", "cylinder", 0.7, 1.0, 0.7, {"#A0522D", "#5D4037"},
             {"Pirates", "Castle", "Supermarket"}, false),
        kind("crate", "Crate", "box", 0.8, 0.8, 0.8, {"#D2A05A", "#7B5230"},
             {"Pirates", "Supermarket", "Castle"}, false),
        kind("treasure_chest", "Treasure Chest", "box", 0.9, 0.6, 0.6, {"#B5651D", "#FFD700"},
             {"Pirates", "Castle"}, false),
        kind("cannonball_stack", "Cannonball Stack", "cone", 0.6, 0.5, 0.6, {"#424242", "#9E9E9E"},
             {"Pirates", "Castle"}, false),
        kind("anchor", "Anchor", "box", 0.8, 1.1, 0.3, {"#546E7A", "#B0BEC5"}, {"Pirates"}, false),
        kind("rope_coil", "Rope Coil", "cylinder", 0.6, 0.3, 0.6, {"#D4A373", "#A98467"}, {"Pirates"}, true),
        kind("grain_sack", "Grain Sack", "capsule", 0.5, 0.7, 0.4, {"#E9D8A6", "#BB9457"},
             {"Pirates", "Supermarket", "Tent"}, true),
        kind("parrot_cage", "Parrot Cage", "cylinder", 0.5, 0.9, 0.5, {"#FFD166", "#06D6A0", "#EF476F"},
             {"Pirates"}, true),
        kind("helmet", "Helmet", "sphere", 0.35, 0.35, 0.35, {"#CFD8DC", "#E53935"}, {"Castle"}, true),
        kind("shield_stand", "Shield Stand", "box", 0.7, 1.1, 0.3, {"#1E88E5", "#FDD835"}, {"Castle", "Hall"},
             false),
        kind("cauldron", "Cauldron", "cylinder", 0.7, 0.6, 0.7, {"#37474F", "#7CB342"},
             {"Castle", "Tent", "China"}, false),

        // Camp.
        kind("lantern", "Lantern", "box", 0.3, 0.5, 0.3, {"#FFD166", "#3D405B"},
             {"Tent", "Pirates", "Castle", "Tree"}, true),
        kind("log", "Log", "box", 1.1, 0.35, 0.35, {"#8B5A2B", "#D7B377"}, {"Tree", "Tent"}, false),
        kind("tent_bag", "Tent Bag", "capsule", 0.4, 0.8, 0.4, {"#2A9D8F", "#E9C46A"}, {"Tent"}, true),
        kind("tree_stump", "Tree Stump", "cylinder", 0.6, 0.45, 0.6, {"#8B5A2B", "#C2B280"}, {"Tree"}, false),
        kind("gnome", "Gnome", "cone", 0.35, 0.6, 0.35, {"#E63946", "#1D3557", "#F1FAEE"}, {"Tree", "Table"},
             true),
        kind("picnic_basket", "Picnic Basket", "box", 0.5, 0.35, 0.35, {"#D4A373", "#E63946"},
             {"Table", "China"}, true),
        kind("watering_can", "Watering Can", "box", 0.5, 0.4, 0.3, {"#06D6A0", "#118AB2"}, {"Tree", "Table"},
             true),
    };
}

}  // namespace

// Rows come in the order they are written in makeCatalogue. The reference stays valid until the
// program ends.
const std::vector<PropKind>& propKinds() {
    // A local static is built on the first call, so code that runs during the start-up of another
    // source file can use it without depending on initialisation order. The language also makes
    // the first call from several threads build it just once.
    static const std::vector<PropKind> kinds = makeCatalogue();
    return kinds;
}

const PropKind* findPropKind(const std::string& type) {
    // This must stay a reference. A copy would die on return and leave the caller with a pointer
    // into freed memory.
    const auto& kinds = propKinds();
    const auto it =
        std::find_if(kinds.begin(), kinds.end(), [&](const PropKind& k) { return k.type == type; });
    // Turns the iterator into a plain pointer to the row inside the static vector. The end
    // iterator must be caught first, because it refers to no row and may not be dereferenced.
    return it == kinds.end() ? nullptr : &*it;
}

// The full set of names that isAreaTypeName accepts, including "Any", which the catalogue gives to
// props that suit every place.
const std::vector<std::string>& areaTypeNames() {
    // This list is written by hand and not gathered from the catalogue. A new area type has to be
    // added here as well as to the props that use it, or isAreaTypeName will reject it.
    static const std::vector<std::string> names = {
        "Any",     "Zone_A", "Zone_B", "Zone_C",      "Toilet",      "Kitchen", "LivingRoom",
        "Bedroom", "Dinner", "Hall",   "Supermarket", "ClothesShop", "Arcade",  "Cafe",
        "Pirates", "Castle", "Table",  "Tree",        "China",       "Tent"};
    return names;
}

// Needs an exact match, including case and underscore: "Zone_A" is accepted, "zone_a" and "ZoneA"
// are not. An empty name is rejected too, since no entry is empty.
bool isAreaTypeName(const std::string& name) {
    const auto& names = areaTypeNames();
    // A linear scan is enough for twenty names, and the list can stay in its written order, which
    // a binary search would not allow.
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace hideaway::levelgen
