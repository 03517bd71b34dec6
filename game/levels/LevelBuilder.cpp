/*
 * Turns level data into a tree of game objects under one root. BuildInto is the single path that
 * the direct build, the prefab and the navigation warm-up share. It puts a navigation surface on
 * the root, lets each solid piece add its box to that surface, gathers references to the props and
 * areas, then builds the mesh and attaches the Level with what was gathered. Positions are local
 * to the root, so a level can stand under a parent.
 */
#include "game/levels/LevelBuilder.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMeshBuildControl.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/levels/CameraPlacement.h"
#include "game/levels/ChestPlaces.h"
#include "game/levels/Level.h"
#include "game/levels/LevelGeometry.h"
#include "game/levels/LevelPropInfo.h"
#include "game/levels/PolygonLocation.h"
#include "game/levels/PropKind.h"
#include "game/levels/SpawnerLayout.h"

namespace hideaway {

namespace {

// Turns by degrees about the vertical axis alone, the one rotation that level data gives for
// furniture and props.
glm::quat Yaw(float degrees) {
    return engine::eulerToQuat({0.0f, degrees, 0.0f});
}

// Level data is laid out flat, so the second number of a 2D point is z and not height: (3, 5)
// becomes (3, 0, 5).
glm::vec3 OnFloor(const glm::vec2& p, float y = 0.0f) {
    return {p.x, y, p.y};
}

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return engine::Engine::get().createObject(std::move(name), &parent.transform());
}

// A solid box piece of the level: its drawing, its collider and its part of the navigation mesh.
void AddSolid(engine::GameObject& object, engine::NavMeshSurface& surface, int layer,
              const LevelGeometry& geometry, const glm::vec3& colliderSize, bool walkable) {
    // The caller must have placed and turned the object before this, because its matrix is read
    // further down.
    object.setLayer(layer);
    object.addComponent<LevelGeometry>(geometry);
    auto& collider = object.addComponent<engine::BoxCollider>(colliderSize);
    // The same centre goes to the drawing, the collider and the navigation box, which keeps the
    // three on top of each other.
    collider.setCenter(geometry.center);

    engine::NavMeshBuildSource source;
    source.shape = engine::NavMeshBuildSource::Shape::Box;
    // The matrix is taken once, here, so moving the object later would leave its box behind in the
    // navigation mesh. The translation multiplies on the right, which applies the centre offset
    // along the object's own axes and not the world's.
    source.transform = glm::translate(object.transform().localToWorldMatrix(), geometry.center);
    source.size = colliderSize;
    // Only floors are passed in as walkable; walls, interiors and props add their boxes with
    // false.
    source.walkable = walkable;
    surface.addSource(std::move(source));
}

void BuildFloors(engine::GameObject& root, engine::NavMeshSurface& surface, const LevelData& level) {
    engine::GameObject& group = Child(root, "Floors");
    for (size_t i = 0; i < level.floors.size(); ++i) {
        const FloorData& floor = level.floors[i];
        engine::GameObject& object = Child(group, engine::str("Floor ", i));
        // The object sits at the height of the floor's upper face, and the box hangs below it.
        // With a thickness of 0.2 the centre is at -0.1 and the box runs from -0.2 to 0, so
        // floor.y is the height characters stand at.
        object.transform().setLocalPosition(OnFloor(floor.center, floor.y));
        const glm::vec3 size(floor.size.x, LevelBuilder::FloorThickness, floor.size.y);
        LevelGeometry geometry(LevelGeometry::Kind::Floor, GeometryShape::Box, size,
                               {0.0f, -0.5f * LevelBuilder::FloorThickness, 0.0f}, {floor.color});
        geometry.pattern = floor.pattern;
        AddSolid(object, surface, engine::Layers::Floor, geometry, size, true);
    }
}

void BuildWalls(engine::GameObject& root, engine::NavMeshSurface& surface, const LevelData& level) {
    engine::GameObject& group = Child(root, "Walls");
    for (size_t i = 0; i < level.walls.size(); ++i) {
        const WallData& wall = level.walls[i];
        engine::GameObject& object = Child(group, engine::str("Wall ", i));
        const glm::vec2 along = wall.to - wall.from;
        // The object stands at the middle of the wall, since the box stretches equally to both
        // sides of it.
        object.transform().setLocalPosition(OnFloor((wall.from + wall.to) * 0.5f));
        // The box is long in z, and yaw 0 faces +Z, hence x before z in atan2. A wall from (0, 0)
        // to (4, 0) has along = (4, 0) and turns by 90 degrees; with a thickness of 0.2 its box is
        // 4.2 long.
        object.transform().setLocalRotation(Yaw(glm::degrees(std::atan2(along.x, along.y))));
        // Each wall runs half a thickness past its ends so that corners close.
        const glm::vec3 size(wall.thickness, wall.height, glm::length(along) + wall.thickness);
        // Half the height as the centre puts the foot of the wall at y 0.
        LevelGeometry geometry(LevelGeometry::Kind::Wall, GeometryShape::Box, size,
                               {0.0f, 0.5f * wall.height, 0.0f}, {wall.color});
        geometry.pattern = wall.pattern;
        AddSolid(object, surface, engine::Layers::Wall, geometry, size, false);
    }
}

void BuildInteriors(engine::GameObject& root, engine::NavMeshSurface& surface, const LevelData& level) {
    engine::GameObject& group = Child(root, "Interiors");
    for (const InteriorData& interior : level.interiors) {
        engine::GameObject& object = Child(group, interior.name);
        object.transform().setLocalPosition(OnFloor(interior.position));
        object.transform().setLocalRotation(Yaw(interior.rotation));
        // The collider and the navigation mesh take this box for every shape, so a cylinder is
        // drawn round but collides as a box.
        const glm::vec3 bounds = GeometryBounds(interior.shape, interior.size);
        LevelGeometry geometry(LevelGeometry::Kind::Interior, interior.shape, interior.size,
                               {0.0f, 0.5f * bounds.y, 0.0f}, {interior.color});
        // Parts change only what is drawn; the collider and the navigation box still follow the
        // shape and size.
        geometry.parts = interior.parts;
        AddSolid(object, surface, engine::Layers::Interior, geometry, bounds, false);
    }
}

std::vector<engine::Ref<engine::Transform>> BuildProps(engine::GameObject& root,
                                                       engine::NavMeshSurface& surface,
                                                       const LevelData& level,
                                                       const PropCatalogue& catalogue) {
    std::vector<engine::Ref<engine::Transform>> transforms;
    engine::GameObject& group = Child(root, "Props");
    for (const LevelPropData& prop : level.props) {
        const PropDefinition* definition = catalogue.Find(prop.type);
        if (!definition) {
            // The loader checks this; a level built from hand-made data still must not fall over.
            engine::Debug::error(engine::str("level ", level.id, ": prop type \"", prop.type,
                                             "\" is not in the prop catalogue; left out"));
            // A skipped prop leaves no gap, so the returned list can be shorter than level.props
            // and an index into one need not fit the other.
            continue;
        }
        // Named after the catalogue entry, so two props of the same type share a name and cannot
        // be told apart by it.
        engine::GameObject& object = Child(group, definition->name);
        object.transform().setLocalPosition(OnFloor(prop.position));
        object.transform().setLocalRotation(Yaw(prop.rotation));
        const glm::vec3 bounds = definition->Bounds();
        LevelGeometry geometry(LevelGeometry::Kind::Prop, definition->shape, definition->size,
                               {0.0f, 0.5f * bounds.y, 0.0f}, definition->colors);
        geometry.parts = definition->parts;
        // Called after the position and rotation are set, as AddSolid reads the object's matrix
        // for the navigation mesh.
        AddSolid(object, surface, engine::Layers::Prop, geometry, bounds, false);
        object.addComponent<PropKind>(definition->type);

        auto& info = object.addComponent<LevelPropInfo>();
        info.type = definition->type;
        info.displayName = definition->name;
        info.areaTypes = definition->areaTypes;
        info.isThrowable = definition->isThrowable;
        info.colors = definition->colors;
        info.shape = definition->shape;
        info.size = definition->size;
        // The Level receives these references as its levelPropTransforms, in the order of the
        // level data.
        transforms.emplace_back(&object.transform());
    }
    return transforms;
}

// What is only drawn: one object for the decor and one for the trim on the walls, each a list of parts.
void BuildDecor(engine::GameObject& root, const LevelData& level) {
    const std::pair<const std::vector<GeometryPart>*, LevelGeometry::Kind> lists[] = {
        {&level.decor, LevelGeometry::Kind::Decor}, {&level.wallTrim, LevelGeometry::Kind::WallTrim}};
    for (const auto& [parts, kind] : lists) {
        // An empty list makes no object at all, so code that looks for "Decor" or "Wall Trim" must
        // cope with finding none.
        if (parts->empty()) continue;
        engine::GameObject& object = Child(root, kind == LevelGeometry::Kind::Decor ? "Decor" : "Wall Trim");
        object.setLayer(engine::Layers::Default);
        // Added directly and not through AddSolid, so these parts get no collider and leave the
        // navigation mesh as it is.
        LevelGeometry& geometry = object.addComponent<LevelGeometry>();
        geometry.kind = kind;
        // There is no main body here; all that this object carries is in its parts.
        geometry.size = glm::vec3(0.0f);
        geometry.parts = *parts;
    }
}

std::vector<engine::Ref<PolygonLocation>> BuildAreas(engine::GameObject& root, const LevelData& level) {
    std::vector<engine::Ref<PolygonLocation>> polygons;
    engine::GameObject& group = Child(root, "Areas");
    for (size_t i = 0; i < level.areas.size(); ++i) {
        const AreaData& area = level.areas[i];
        // The object is never moved from the root's origin, so the polygon's points can stay in
        // level coordinates. The index keeps names apart when two areas have the same type.
        engine::GameObject& object = Child(group, engine::str("Area ", AreaTypeName(area.type), " ", i));
        object.setLayer(engine::Layers::Trigger);
        std::vector<glm::vec3> points;
        glm::vec2 lo(0.0f), hi(0.0f);
        for (size_t k = 0; k < area.points.size(); ++k) {
            points.push_back(OnFloor(area.points[k]));
            // The first point sets both corners. Starting from the zeros instead would stretch the
            // box to the origin: points between (5, 5) and (8, 9) would give a box from (0, 0).
            lo = k == 0 ? area.points[k] : glm::min(lo, area.points[k]);
            hi = k == 0 ? area.points[k] : glm::max(hi, area.points[k]);
        }
        polygons.emplace_back(
            &object.addComponent<PolygonLocation>(std::move(points), area.type, area.height));

        // Props learn which area they stand in from this volume.
        const glm::vec2 middle = (lo + hi) * 0.5f;
        // The volume is the rectangle around the polygon, so for an L-shaped area it also covers
        // the notch. The lower limit of 0.01 keeps a width and depth above zero.
        auto& trigger = object.addComponent<engine::BoxCollider>(glm::vec3(
            std::max(hi.x - lo.x, 0.01f), LevelBuilder::AreaTriggerHeight, std::max(hi.y - lo.y, 0.01f)));
        // The volume stands on the area's height. For a height of 1 the centre is at 1 + 1.25 =
        // 2.25 and the box reaches from 1 to 3.5.
        trigger.setCenter({middle.x, area.height + 0.5f * LevelBuilder::AreaTriggerHeight, middle.y});
        trigger.setIsTrigger(true);
    }
    return polygons;
}

void BuildSpawner(engine::GameObject& root, const LevelData& level) {
    const SpawnerData& spawner = level.spawner;
    engine::GameObject& object = Child(root, "Characters Spawner");
    object.transform().setLocalPosition(OnFloor(spawner.center));
    auto& layout = object.addComponent<SpawnerLayout>();
    // The layout keeps the centre in level coordinates, while the spawn points below are local to
    // the spawner object.
    layout.center = OnFloor(spawner.center);
    layout.radius = spawner.radius;
    layout.amountOfCharacters = spawner.amountOfCharacters;

    for (size_t i = 0; i < spawner.spawnPoints.size(); ++i) {
        engine::GameObject& point = Child(object, engine::str("Spawn Point ", i));
        // The points are children of an object already placed at the centre, so the centre is
        // taken off here; otherwise it would count twice.
        const glm::vec2 offset = spawner.spawnPoints[i] - spawner.center;
        point.transform().setLocalPosition(OnFloor(offset));
        // A point on the centre has no direction to look in, so it keeps its rotation.
        if (glm::length(offset) > 1e-4f) {
            // The negated offset points back at the centre: a character at offset (0, 5) looks
            // along (0, 0, -5).
            point.transform().setLocalRotation(engine::lookRotation(-OnFloor(offset)));
        }
    }
    engine::GameObject& roulette = Child(object, "Roulette");
    roulette.transform().setLocalPosition(OnFloor(spawner.roulette - spawner.center));
}

void BuildChestPlaces(engine::GameObject& root, const LevelData& level) {
    engine::GameObject& object = Child(root, "Chest Places");
    auto& places = object.addComponent<ChestPlaces>();
    for (const ChestPlaceData& place : level.chestPlaces) {
        // Places are stored as data only and no child objects are made for them. The rotation goes
        // in as the y angle of a vector, not as a quaternion like the other pieces.
        places.places.emplace_back(OnFloor(place.position), glm::vec3(0.0f, place.rotation, 0.0f),
                                   glm::vec3(1.0f));
    }
}

void BuildCameras(engine::GameObject& root, const LevelData& level) {
    engine::GameObject& group = Child(root, "Cameras");
    for (const CameraData& camera : level.cameras) {
        engine::GameObject& object = Child(group, camera.type);
        auto& placement = object.addComponent<CameraPlacement>();
        placement.type = camera.type;
        placement.usesOffset = camera.usesOffset;
        placement.position = camera.position;
        placement.lookAt = camera.lookAt;
        placement.offset = camera.offset;
        // A camera given by an offset has no fixed place in the level, so its object stays at the
        // root's origin and only the placement carries the numbers.
        if (camera.usesOffset) continue;
        object.transform().setLocalPosition(camera.position);
        if (glm::length(camera.lookAt - camera.position) > 1e-4f) {
            // The camera's own position is local, but the target is turned into a world point
            // through the root. Under a root moved by 100 in x, a target of (0, 0, 0) becomes
            // (100, 0, 0).
            object.transform().lookAt(root.transform().transformPoint(camera.lookAt));
        }
    }
}

}  // namespace

engine::GameObject& LevelBuilder::Build(const LevelData& level, const PropCatalogue& catalogue,
                                        engine::Transform* parent) {
    // A level without a name shows up in the scene under its id.
    engine::GameObject& root =
        engine::Engine::get().createObject(level.name.empty() ? level.id : level.name, parent);
    BuildInto(root, level, catalogue);
    return root;
}

void LevelBuilder::BuildInto(engine::GameObject& root, const LevelData& level,
                             const PropCatalogue& catalogue) {
    // Comes first because the floors, walls, interiors and props all add their boxes to it.
    auto& surface = root.addComponent<engine::NavMeshSurface>();
    BuildFloors(root, surface, level);
    BuildWalls(root, surface, level);
    BuildInteriors(root, surface, level);
    BuildDecor(root, level);
    Level::Setup setup;
    setup.levelPropTransforms = BuildProps(root, surface, level, catalogue);
    setup.polyLocations = BuildAreas(root, level);
    setup.balance = level.balance;
    BuildSpawner(root, level);
    BuildChestPlaces(root, level);
    BuildCameras(root, level);

    // Must run after the last solid piece, since the mesh is made from the boxes added so far.
    // When it gives false the level is still completed, just without this log line.
    if (surface.build()) {
        engine::Debug::log(engine::str("Level ", level.id, ": navigation mesh of ", surface.polygonCount(),
                                       " polygons built in ", surface.lastBuildMilliseconds(), " ms"));
    }
    // Added last, once the props, the areas and the mesh are in place; the setup is moved in and
    // must not be used after this.
    root.addComponent<Level>(std::move(setup));
}

void LevelBuilder::PrepareNavigation(const LevelData& level, const PropCatalogue& catalogue) {
    engine::Engine& engine = engine::Engine::get();
    engine::GameObject& scratch = engine.createObject("Navigation Warm-up");
    // Switched off before the level goes in, so that everything below it is created under an
    // inactive parent.
    scratch.setActive(false);
    BuildInto(engine.createObject(level.id, &scratch.transform()), level, catalogue);
    // Destroyed at once, so the warm-up tree is gone when this returns; what stays is the build
    // that the navigation code keeps.
    engine.destroyImmediate(scratch);
}

int LevelBuilder::LoadNavigationBake(const std::filesystem::path& file) {
    std::string error;
    // The count and the error text are separate results: the text decides about the warning, and
    // the count is returned either way.
    const int kept = engine::nav::loadBuildCache(file, error);
    if (!error.empty()) {
        engine::Debug::warning(
            engine::str("Baked navigation meshes not used, every level builds its own: ", error));
    }
    return kept;
}

bool LevelBuilder::BakeNavigation(const std::filesystem::path& assetsDir, const std::filesystem::path& file) {
    std::vector<std::string> problems;
    const PropCatalogue catalogue = PropCatalogue::Load(assetsDir / "props.json", problems);
    LevelLibrary library = LevelLibrary::Load(assetsDir, catalogue);
    // Levels that failed to load are missing from the list and do not stop the bake, but an empty
    // list does, even when a tails level was loaded.
    if (library.levels.empty()) {
        engine::Debug::error(
            engine::str("Baking the navigation meshes failed: no level in ", assetsDir.string()));
        return false;
    }
    // Drops builds kept from before, so the saved file holds only the levels built below.
    engine::nav::clearBuildCache();
    for (const LevelData& level : library.levels) PrepareNavigation(level, catalogue);
    // The tails level is kept outside the list and needs its own call.
    if (library.tails) PrepareNavigation(*library.tails, catalogue);
    std::string error;
    if (engine::nav::saveBuildCache(file, error)) return true;
    engine::Debug::error(engine::str("Baking the navigation meshes failed: ", error));
    return false;
}

engine::Prefab LevelBuilder::MakePrefab(std::shared_ptr<const LevelData> level,
                                        std::shared_ptr<const PropCatalogue> catalogue) {
    if (!level || !catalogue) return {};
    // The name is read before the lambda takes over the pointer, as level is empty after that
    // move.
    std::string name = level->name.empty() ? level->id : level->name;
    // The recipe shares ownership of the level and the catalogue, so both stay alive as long as it
    // does, even if the caller lets go of them.
    return engine::Prefab(std::move(name),
                          [level = std::move(level), catalogue = std::move(catalogue)](
                              engine::GameObject& root) { BuildInto(root, *level, *catalogue); });
}

}  // namespace hideaway
