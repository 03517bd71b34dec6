/*
 * Builds the game scene as a list of steps, together with the services it runs on. GameSceneSteps
 * returns closures that have to run in order, because later ones use the objects and the loaded
 * data that earlier ones leave behind in one shared record. BuildGameScene runs them in one go,
 * while BuildLoadingScene hands them to SceneLoading. Each level becomes a template whose Spawn
 * makes the level from its prefab and then attaches the components its mode needs. The last step
 * moves these templates into the level changer.
 */
#include "game/loading/GameScene.h"

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIInput.h"
#include "game/ads/AdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCollection.h"
#include "game/audio/StartupMusicPlayer.h"
#include "game/camera/CameraBrain.h"
#include "game/camera/CameraSystem.h"
#include "game/camera/CirclePlayerFollower.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/GameCounter.h"
#include "game/common/LocationsRoulette.h"
#include "game/common/ObstacleVFX.h"
#include "game/common/ParticleEffect.h"
#include "game/common/Roulette.h"
#include "game/common/Timer.h"
#include "game/common/VFXSpawner.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Chest.h"
#include "game/levels/ChestPlaces.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelData.h"
#include "game/levels/PropCatalogue.h"
#include "game/levels/SpawnerLayout.h"
#include "game/loading/ApplicationWatcher.h"
#include "game/loading/AutoPlayer.h"
#include "game/loading/RoundAudit.h"
#include "game/loading/RoundReporter.h"
#include "game/loading/SceneLoading.h"
#include "game/loading/StartupManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/pools/DummyHunterPool.h"
#include "game/pools/NamesPool.h"
#include "game/pools/PropsPool.h"
#include "game/pools/TailsBotsPool.h"
#include "game/progression/LevelChanger.h"
#include "game/progression/TailsGameplayController.h"
#include "game/progression/TailsGameplaySpawner.h"
#include "game/screens/ScreensLayout.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/GameSettings.h"
#include "game/stages/GameStagesController.h"
#include "game/tools/Waiters.h"
#include "game/ui/PausePanel.h"
#include "game/ui/labels/NamesUICanvas.h"
#include "game/units/CharacterCatalogue.h"
#include "game/units/CharacterTemplates.h"
#include "game/units/WallMaskAttacher.h"
#include "game/units/input/PropInputAI.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/SafeZone.h"
#include "game/widgets/UILocationsRoulette.h"

namespace hideaway {

namespace {

// Makes an object carrying one T and returns that component. The setup runs inside the prefab's
// builder, right after T is added, so the fields are filled while the object is still being built
// rather than after instantiate has finished.
template <typename T, typename Setup>
T& MakeComponent(std::string name, Setup&& setup, engine::Transform* parent = nullptr) {
    T* made = nullptr;
    // The builder refers to made and setup in this call's frame, so this prefab must not be kept
    // beyond it.
    engine::Prefab prefab(std::move(name), [&](engine::GameObject& root) {
        made = &root.addComponent<T>();
        setup(*made);
    });
    engine::Engine::get().instantiate(prefab, parent);
    return *made;
}

// Turns the SpawnerLayout found in the level's tree into a CharactersSpawner on the same object.
// The layout gives the number of characters and the radius, its children give the spawn points,
// and the hunter roulette is made here. A level without a layout logs an error and gets no
// spawner, but the rest of its setup goes on.
void AttachSpawner(engine::GameObject& root) {
    engine::Engine& engine = engine::Engine::get();
    SpawnerLayout* layout = root.getComponentInChildren<SpawnerLayout>(true);
    if (!layout) {
        engine::Debug::error(engine::str("Level \"", root.name(), "\" has no characters spawner"));
        return;
    }
    engine::GameObject& spawnerObject = layout->gameObject();
    CharactersSpawner::Setup setup;
    setup.amountOfCharacters = layout->amountOfCharacters;
    setup.circleRadius = layout->radius;
    for (engine::Transform* child : spawnerObject.transform().children()) {
        // rfind from position 0 matches at the start of the name only: "Spawn Point 3" is taken,
        // "Old Spawn Point" is not. Renaming these children in a level would lose its points
        // without an error.
        if (child->gameObject().name().rfind("Spawn Point", 0) == 0) setup.spawnPoints.emplace_back(child);
    }
    engine::GameObject& rouletteObject = engine.createObject("Hunter Roulette", &spawnerObject.transform());
    engine::GameObject& marker = engine.createObject("Roll Marker", &rouletteObject.transform());
    engine::GameObject& ring = engine.createObject("Roll Circle", &rouletteObject.transform());
    marker.setActive(false);
    ring.setActive(false);
    auto& roulette = rouletteObject.addComponent<Roulette>();
    roulette.rollTime = 2.0f;
    roulette.arrowUpscaleTime = 0.15f;
    roulette.rollMarker = engine::Ref<engine::GameObject>(marker);
    roulette.circle = engine::Ref<engine::GameObject>(ring);
    setup.roulette = engine::Ref<Roulette>(roulette);
    // The setup is moved in as the component is made, so the points and the roulette have to be
    // complete before this line.
    spawnerObject.addComponent<CharactersSpawner>(std::move(setup));
}

// Level-scoped game components that every spawned level carries besides what its file describes.
void AttachLevelComponents(engine::GameObject& root) {
    engine::Engine& engine = engine::Engine::get();
    if (Level* level = root.getComponent<Level>()) {
        // Placed on the floor, the props are at rest already: watching them lie still for Bullet's two
        // seconds after every build would cost the wheel and the menu more than the rest of their frames.
        for (const auto& t : level->LevelPropTransforms()) {
            if (!t) continue;
            // The body is looked up after this call, so one that the call adds is put to sleep as
            // well.
            CharacterTemplates::MakeLevelPropUnit(t->gameObject());
            if (auto* body = t->gameObject().getComponent<engine::Rigidbody>()) body->sleep();
        }
    }
    AttachSpawner(root);
    // A level without this child gets no ChestPlacer, and AutoShopper::ActiveChest then reports no
    // chest for it.
    if (engine::Transform* places = root.transform().find("Chest Places")) {
        if (const auto* chestPlaces = places->gameObject().getComponent<ChestPlaces>())
            places->gameObject().addComponent<ChestPlacer>().chestPlaces = chestPlaces->places;
    }
    CameraSystem::AttachToLevel(root);
    // The wheel's widget is looked up as the level spawns, so it has to exist by then.
    root.addComponent<LocationsRoulette>(
        engine::Ref<UILocationsRoulette>(engine.findObjectOfType<UILocationsRoulette>()));
}

// The tails spawner spawns its teams as it wakes, so its level data is handed in through a prefab of its
// own object rather than set afterwards.
void AttachTailsSpawner(engine::GameObject& root) {
    engine::Engine& engine = engine::Engine::get();
    SpawnerLayout* layout = root.getComponentInChildren<SpawnerLayout>(true);
    if (!layout) {
        engine::Debug::error(engine::str("Tails level \"", root.name(), "\" has no spawn points"));
        return;
    }
    std::vector<engine::Ref<engine::Transform>> points;
    for (engine::Transform* child : layout->transform().children()) {
        if (child->gameObject().name().rfind("Spawn Point", 0) == 0) points.emplace_back(child);
    }
    const Level* level = root.getComponent<Level>();
    // Whole-number division: 10 characters make teams of 5, and 11 do too, with the odd one
    // dropped.
    const int perTeam = layout->amountOfCharacters / 2;
    // A root without a Level component falls back to a size of 0.6.
    const float size = level ? level->LevelBalance().CharacterSize() : 0.6f;
    // The builder reads points, perTeam and size by reference, which holds because the prefab is
    // instantiated before this function returns.
    engine::Prefab prefab("Tails Gameplay Spawner", [&](engine::GameObject& object) {
        auto& spawner = object.addComponent<TailsGameplaySpawner>();
        spawner.spawnPoints = points;
        spawner.playerCountPerTeam = perTeam;
        spawner.characterSize = size;
    });
    engine.instantiate(prefab, &layout->transform());
}

// The tails arena's round: the teams on the spawner's points, the passing rule, and the obstacles' bumps.
void AttachTailsLevel(engine::GameObject& root) {
    // Bumps go to the direct children of groups named exactly "Interiors"; an obstacle nested
    // deeper or kept under another name gets none.
    for (engine::Transform* group : root.transform().children()) {
        if (group->gameObject().name() != "Interiors") continue;
        for (engine::Transform* obstacle : group->children())
            obstacle->gameObject().addComponent<ObstacleVFX>();
    }
    CameraSystem::AttachToLevel(root);
    // The teams are spawned during this call, so they are in place before the controller is added.
    AttachTailsSpawner(root);
    root.addComponent<TailsGameplayController>();
}

// Turns level data into a template that can be spawned more than once. The prefab is made a single
// time, and Spawn holds it and the mode by value, so it refers to nothing in this call's frame.
// The game components are attached after each instantiate, so every spawned copy gets its own.
LevelTemplate MakeTemplate(std::shared_ptr<const LevelData> level,
                           std::shared_ptr<const PropCatalogue> catalogue) {
    LevelTemplate t;
    t.id = level->id;
    t.name = level->name;
    engine::Prefab prefab = LevelBuilder::MakePrefab(level, catalogue);
    const bool tails = level->mode == LevelMode::Tails;
    t.Spawn = [prefab, tails](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::Engine::get().instantiate(prefab, parent);
        if (tails) {
            AttachTailsLevel(root);
        } else {
            AttachLevelComponents(root);
        }
        return root;
    };
    return t;
}

// The language of the texts and the screen's safe area, before any text is made.
void SetUpPresentation(const GameSceneSettings& settings) {
    // Comes before the early returns, which concern the safe area alone: a missing or unknown
    // device still leaves the texts in the chosen language.
    StartLocalization(settings.assetsDir / "localization", settings.language);
    if (settings.device.empty()) return;
    const SimulatedDevice* device = FindSimulatedDevice(settings.device);
    if (!device) {
        engine::Debug::warning(
            engine::str("There is no simulated device \"", settings.device, "\"; the whole screen is used"));
        return;
    }
    const glm::vec2 screen = engine::UIInput::currentScreenSize();
    // A screen of 1920 by 1080 takes the landscape area, 1080 by 1920 the portrait one; a square
    // screen counts as portrait.
    engine::Application::setSimulatedSafeArea(screen.x > screen.y ? device->landscape : device->portrait);
}

void LogProblems(const std::vector<std::string>& problems) {
    for (const auto& p : problems) engine::Debug::error(p);
}

}  // namespace

// Creates whichever of the cloud services and the ads does not exist yet, so a repeated call
// leaves running ones as they are. The two are tested separately further down because one may be
// there without the other.
void StartServices(const GameSceneSettings& settings) {
    if (CloudServicesManager::Instance() && AdsManager::Instance()) return;
    engine::Engine& engine = engine::Engine::get();
    GameSettings game = GameSettings::Load(settings.assetsDir / "settings.json");
    const std::filesystem::path prefs = engine::PlayerPrefs::filePath();
    // An empty folder is kept apart from a real one on purpose: joining a file name to an empty
    // path would give a file in the working directory.
    const std::filesystem::path dataFolder = prefs.empty() ? std::filesystem::path{} : prefs.parent_path();
    if (dataFolder.empty())
        engine::Debug::warning("No data folder: the remote configuration and the analytics are not kept");

    if (!CloudServicesManager::Instance()) {
        CloudServicesSetup cloud;
        cloud.enabled = true;
        // The scene's own address wins whenever it is set, even to an empty text; value_or turns
        // to the settings file only when there is no value at all.
        cloud.remoteConfigUrl = settings.remoteConfigUrl.value_or(game.remoteConfigUrl);
        cloud.fetchTimeoutSeconds = game.remoteConfigTimeoutSeconds;
        if (!dataFolder.empty()) cloud.storeFile = dataFolder / "remote_config.json";
        // A file named in the scene settings comes first, then analytics.jsonl in the data folder.
        // With neither, the path stays empty and no sink is set.
        const std::filesystem::path events = !settings.analyticsFile.empty() ? settings.analyticsFile
                                             : dataFolder.empty()            ? std::filesystem::path{}
                                                                             : dataFolder / "analytics.jsonl";
        if (!events.empty()) cloud.analyticsSink = std::make_shared<JsonLinesAnalyticsSink>(events);
        engine::GameObject& services = engine.createObject("Cloud Services");
        services.addComponent<CloudServicesManager>(std::move(cloud));
        services.addComponent<PublisherSettings>(game);
    }
    if (!AdsManager::Instance()) {
        auto& ads = engine.createObject("Ads").addComponent<AdsManager>(
            std::make_unique<SimulatedAdNetwork>(game.ads, settings.adsPolicy));
        ads.SetShowTimeLimit(game.ads.showTimeLimitSeconds);
    }
}

// The services come first, then the language and safe area, which the first of the scene's steps
// sets up once more. The closure holds its own copy of the settings, so it does not depend on the
// caller's object staying alive.
void BuildLoadingScene(engine::Scene& /*scene*/, const GameSceneSettings& settings) {
    StartServices(settings);
    SetUpPresentation(settings);
    SceneLoading::Create([settings] { return GameSceneSteps(settings); });
}

// Runs all the steps back to back. StartServices is not called here, so a caller who wants
// services configured from the settings has to call it first.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
    for (auto& step : GameSceneSteps(settings)) step(scene);
}

// Nothing is built by this call itself; the work happens as the returned steps run. Each list is
// good for one pass in order, since later steps clear or move away what earlier ones loaded.
std::vector<std::function<void(engine::Scene&)>> GameSceneSteps(const GameSceneSettings& settings) {
    struct Shared {
        std::shared_ptr<PropCatalogue> props;
        CharacterCatalogue skins;
        std::vector<LevelTemplate> levels;
        LevelTemplate tails;
        std::vector<std::shared_ptr<const LevelData>> levelData;
    };
    // The closures share ownership of this record, so it lives as long as any of them does.
    // Settings and paths are captured by value for the same reason: the steps run after this
    // function has returned.
    auto shared = std::make_shared<Shared>();
    const std::filesystem::path assets = settings.assetsDir;
    std::vector<std::function<void(engine::Scene&)>> steps;

    steps.push_back([settings](engine::Scene&) { SetUpPresentation(settings); });
    steps.push_back([](engine::Scene&) {
        engine::Engine& engine = engine::Engine::get();
        engine.createObject("Startup").addComponent<StartupManager>();
        // Services that are already running are kept; the plain ones made here cover a scene built
        // without StartServices.
        if (!CloudServicesManager::Instance())
            engine.createObject("Cloud Services").addComponent<CloudServicesManager>();
        if (!AdsManager::Instance()) engine.createObject("Ads").addComponent<AdsManager>();
        engine::GameObject& game = engine.createObject("Game");
        game.addComponent<Timer>();
        game.addComponent<GameStagesController>();
        game.addComponent<GameCounter>();
        game.addComponent<ApplicationWatcher>();
        CharacterTemplates::SetUpLayerCollisions();
        // The hiding bots wait for times worked out from their paths, snapped to their waiter's grid.
        CashedWait::PrewarmGrid(PropInputAI::WaiterResolution, 20.0f);
    });

    // The sounds before anything that plays them; the music starts at the scene's first frame.
    steps.push_back([assets, playSound = settings.playSound](engine::Scene&) {
        // Opened before keep is chosen below, because that choice asks whether a device is open.
        if (playSound) engine::AudioDevice::open();
        engine::GameObject& audio = engine::Engine::get().createObject("Audio Manager");
        // Without a device the sounds only keep time (1.4 MB of samples nothing would play).
        const auto keep = engine::AudioDevice::isOpen() ? engine::AudioClip::Keep::Samples
                                                        : engine::AudioClip::Keep::LengthOnly;
        audio.addComponent<AudioManager>(SoundCollection::Load(assets / "sounds", keep));
        audio.addComponent<StartupMusicPlayer>();
    });

    steps.push_back([shared, assets](engine::Scene&) {
        std::vector<std::string> problems;
        shared->props = std::make_shared<PropCatalogue>(PropCatalogue::Load(assets / "props.json", problems));
        shared->skins = CharacterCatalogue::Load(assets / "characters.json", problems);
        // The pools step calls front() on the skins, so the list must not stay empty when the file
        // is missing or holds none.
        if (shared->skins.Empty()) shared->skins = CharacterCatalogue::Fallback();
        // The loaders collect their problems instead of stopping; these are logged together and
        // the build goes on.
        LogProblems(problems);
        // An existing shop is reused, but its characters are set anew on each build. The shop has
        // to be ready before the pools step, which reads it without a null check.
        if (!CharacterShop::Instance()) CharacterShop::Init();
        CharacterShop::Instance()->SetCharacters(MakeCharacterParameters(shared->skins));
    });

    steps.push_back([shared, assets](engine::Scene&) {
        engine::Engine& engine = engine::Engine::get();
        engine::GameObject& pools = engine.createObject("Pools");
        // The setup lambdas in this step use references to locals, which works because
        // MakeComponent runs them before it returns.
        MakeComponent<NamesPool>(
            "Names Pool", [&](NamesPool& p) { p.textFile = assets / "names.txt"; }, &pools.transform());
        MakeComponent<DummyHunterPool>(
            "Dummy Hunter Pool",
            [&](DummyHunterPool& p) {
                const auto& skins = shared->skins.Skins();
                for (const auto& skin : skins) p.dummies.push_back(CharacterTemplates::MakeDummyPrefab(skin));
                p.defaultHunterTemplate = CharacterTemplates::MakeHunterPrefab(shared->skins.BotHunter());
                p.playerSkins = CharacterShop::Instance()->Characters();
                // Passed as a function rather than a number, so the pool gets the skin selected at
                // the time it asks. Without a shop the answer is 0, the first skin.
                p.selectedSkinIndex = [] {
                    const CharacterShop* shop = CharacterShop::Instance();
                    return shop ? shop->SelectedCharacterIndex() : 0;
                };
                // The selected templates start out as the first skin, whichever one the shop has
                // selected at this point.
                p.selectedDummyTemplate = CharacterTemplates::MakeDummyPrefab(skins.front());
                p.selectedHunterTemplate = CharacterTemplates::MakeHunterPrefab(skins.front());
            },
            &pools.transform());
        MakeComponent<TailsBotsPool>(
            "Tails Bots Pool",
            [&](TailsBotsPool& p) {
                const auto& skins = shared->skins.Skins();
                for (const auto& skin : skins)
                    p.tailBots.push_back(CharacterTemplates::MakeTailsPlayerPrefab(skin));
                p.selectedTemplate = CharacterTemplates::MakeTailsPlayerPrefab(skins.front());
            },
            &pools.transform());
        MakeComponent<PropsPool>(
            "Props Pool",
            [&](PropsPool& p) {
                for (const auto& definition : shared->props->Props())
                    p.initialObjects.push_back(CharacterTemplates::MakePropPrefab(definition));
            },
            &pools.transform());
        // No parent is passed, so unlike the pools above it does not hang under the Pools object.
        MakeComponent<VFXSpawner>("VFX Spawner", [](VFXSpawner& v) {
            v.particlesTemplate = engine::Prefab("Smoke Puff", [](engine::GameObject& root) {
                root.addComponent<ParticleEffect>("smoke", 0.6f);
            });
        });
    });

    steps.push_back([](engine::Scene&) {
        engine::Engine& engine = engine::Engine::get();
        engine::GameObject& cameraObject = engine.createObject("Main Camera");
        cameraObject.addComponent<CameraBrain>();
        // Comes after the camera object is made, since the attacher keeps a reference to its
        // transform.
        MakeComponent<WallMaskAttacher>("Wall Mask Attacher", [&](WallMaskAttacher& w) {
            w.camera = engine::Ref<engine::Transform>(cameraObject.transform());
            w.wallSphereTemplate = WallMaskAttacher::DefaultSphereTemplate();
            w.wallLayerMask = engine::LayerMask::getMask({"Wall"});
        });
        engine.createObject("Player Circle Follower").addComponent<CirclePlayerFollower>();
    });

    steps.push_back([shared, assets](engine::Scene&) {
        engine::Engine& engine = engine::Engine::get();
        engine::GameObject& popups = engine.createObject("Popups");
        // The offers register themselves with the screens.
        popups.addComponent<PopupLauncher>();

        LevelLibrary library = LevelLibrary::Load(assets, *shared->props);
        for (auto& level : library.levels) {
            // The library is local to this step, so the level is copied into a shared object that
            // both the record and the template's prefab are given.
            shared->levelData.push_back(std::make_shared<const LevelData>(level));
            shared->levels.push_back(MakeTemplate(shared->levelData.back(), shared->props));
        }
        // The tails arena is optional; without one, shared->tails stays a default template and is
        // passed on like that. Its data joins levelData, so its navigation is prepared too, but it
        // stays out of levels: the location wheel does not list it, and a game with nothing but
        // this arena still logs the error below.
        if (library.tails) {
            shared->levelData.push_back(std::make_shared<const LevelData>(*library.tails));
            shared->tails = MakeTemplate(shared->levelData.back(), shared->props);
        }
        if (shared->levels.empty())
            engine::Debug::error("No playable level was found; the game shows an empty menu");
    });

    // The levels' navigation meshes, built while the loading screen shows rather than when each level first
    // appears (a few milliseconds each, a dropped frame or two in play).
    steps.push_back([shared, bake = settings.navigationBake](engine::Scene&) {
        if (!bake.empty()) LevelBuilder::LoadNavigationBake(bake);
        for (const auto& level : shared->levelData) LevelBuilder::PrepareNavigation(*level, *shared->props);
        // The record's pointers to the level data are dropped here, so no later step can use
        // levelData.
        shared->levelData.clear();
    });

    // The screens, the HUD and the joystick; the location wheel's screen needs the levels' names.
    steps.push_back([shared](engine::Scene&) {
        std::vector<std::string> locationNames;
        // Has to happen while the record still holds the templates; the last step moves them out.
        for (const auto& level : shared->levels) locationNames.push_back(level.name);
        BuildScreens(locationNames);
        // Works on screens that exist, so it follows BuildScreens.
        FitScreensToSafeArea();
        PausePanel::Create(nullptr);
    });

    steps.push_back([settings](engine::Scene&) {
        engine::Engine& engine = engine::Engine::get();
        MakeComponent<RoundReporter>("Round Reporter",
                                     [&](RoundReporter& r) { r.output = settings.roundLine; });
        // The mode is set once the component has been added, unlike the reporter's output, which
        // is set while its object is being built. Autoplay and the round audit are independent
        // switches.
        if (settings.autoplay)
            engine.createObject("Auto Player").addComponent<AutoPlayer>().playMode = settings.playMode;
        if (settings.soak) engine.createObject("Round Audit").addComponent<RoundAudit>();
    });

    steps.push_back([](engine::Scene&) { NamesUICanvas::Create(); });
    // Stays last: it moves the templates out of the record, and spawning a level relies on the
    // camera, pools and screens made by the steps before it.
    steps.push_back([shared](engine::Scene&) {
        engine::Engine::get()
            .createObject("Level Changer")
            .addComponent<LevelChanger>(std::move(shared->levels), std::move(shared->tails));
    });
    return steps;
}

}  // namespace hideaway
