// The scene flow of the whole game, row by row: from which scene, on which event, to which.

#include <gtest/gtest.h>

#include <functional>

#include "scenes/splash/SplashScreen.h"
#include "tests/support/Playthrough.h"

namespace tests {
namespace {

// Plays a table of scene changes, each row on a game of its own, and checks where the game stands
// afterwards. A row first brings its game to a starting scene, then fires one event, then checks
// the result, and the loop at the end runs these three steps in that order. The arrival helpers
// build on one another, from the menu to the map, the search, the evidence and its result, so each
// must be given a game that has just started. Between arrival and event the loop notes the
// engine's count of scene changes, which lets it demand exactly one change per event.
struct FlowRow {
    const char* name;
    // Brings the game to the scene the row starts from (the game is fresh, past nothing).
    std::function<void(GameHarness&)> arrive;
    // The event, then the time it takes.
    std::function<void(GameHarness&)> event;
    // What must be running afterwards.
    std::function<void(GameHarness&)> expect;
};

// Half a second is what the splash takes to give way to the menu, as the second row of the table
// checks.
void toMenu(GameHarness& game) { game.advance(0.5); }
void toMap(GameHarness& game) {
    toMenu(game);
    play::pressPlay(game);
}
void toSearch(GameHarness& game, int level) {
    toMap(game);
    play::chooseCase(game, level);
}
void toEvidence(GameHarness& game, int level) {
    toSearch(game, level);
    play::findAllObjects(game);
}
void toResult(GameHarness& game, int level) {
    toEvidence(game, level);
    play::solveEvidence(game);
}
// The popup needs the half second to open: popupButton must not be asked for a position before
// that, since the popup layer starts at scale 0.
void openPausePopup(GameHarness& game) {
    game.tap({980, 664});
    game.advance(0.5);
}
// The button is passed as a pointer to member, so one helper serves both menuButton and
// replayButton. Its position is relative to the popup layer, while tap takes window coordinates,
// hence the conversion.
engine::Point popupButton(GameHarness& game, engine::Sprite* scenes::PlayArea::*button) {
    scenes::PlayArea& search = game.expectScene<scenes::PlayArea>();
    return search.popupLayer->toWindowSpace((search.*button)->position());
}

// Looks for a layer of the given type and also requires that the game has not ended. Both checks
// are EXPECTs, so a failure is reported and the row's remaining checks still run.
template <class Scene>
void expectRunning(GameHarness& game) {
    EXPECT_NE(game.layer<Scene>(), nullptr) << "expected " << typeid(Scene).name();
    EXPECT_FALSE(game.ended());
}

TEST(SceneFlow, EveryRowLeadsWhereItShould) {
    // The fields are name, arrive, event, expect. toMenu and toMap fit arrive as they are; helpers
    // that take a level need a lambda to supply it.
    const FlowRow rows[] = {
        {"launch: the splash", [](GameHarness&) {}, [](GameHarness&) {},
         [](GameHarness& g) { expectRunning<scenes::SplashScreen>(g); }},
        {"splash: the menu 0.5 s after it starts", [](GameHarness&) {}, [](GameHarness& g) { g.advance(0.5); },
         [](GameHarness& g) { expectRunning<scenes::MainScreen>(g); }},
        {"menu Play: the level map on its map view 0.5 s after the press", toMenu,
         [](GameHarness& g) {
             g.tap(play::kMenuPlay);
             g.advance(0.5);
         },
         [](GameHarness& g) {
             expectRunning<scenes::LevelScreen>(g);
             EXPECT_TRUE(isMapOpen);
             EXPECT_EQ(g.expectScene<scenes::LevelScreen>().mapLayer->scaleX(), 1.0f);
         }},
        {"menu back key: the app ends", toMenu, [](GameHarness& g) { g.back(); },
         [](GameHarness& g) { EXPECT_TRUE(g.ended()); }},
        {"level map, an open level: its search 1.0 s later", toMap,
         [](GameHarness& g) {
             // The region is touched first and the level's slot second; the second that follows
             // covers the change to the search.
             g.tap(play::regionOf(1));
             g.tap(play::slotOf(1));
             g.advance(1.0);
         },
         [](GameHarness& g) {
             expectRunning<scenes::PlayArea>(g);
             EXPECT_EQ(WhichLevel, 1);
         }},
        {"level map Home on the map view: the menu after a 1.0 s fade", toMap,
         [](GameHarness& g) {
             g.tap(play::kHome);
             // The fade has to be checked here, between the tap and the wait, because expect runs
             // only once the second has passed.
             EXPECT_NE(g.engine().fade(), nullptr);
             g.advance(1.0);
         },
         [](GameHarness& g) { expectRunning<scenes::MainScreen>(g); }},
        {"level map back key: the menu, no transition", toMap,
         [](GameHarness& g) {
             g.back();
             EXPECT_EQ(g.engine().fade(), nullptr);
         },
         [](GameHarness& g) { expectRunning<scenes::MainScreen>(g); }},
        {"search, the tenth find: the evidence of the same case 2.0 s later", [](GameHarness& g) { toSearch(g, 1); },
         [](GameHarness& g) { play::findAllObjects(g); },
         [](GameHarness& g) {
             expectRunning<scenes::PuzzleView>(g);
             EXPECT_EQ(WhichLevel, 1);
         }},
        {"search popup menu: the level map, isMapOpen false",
         [](GameHarness& g) {
             toSearch(g, 1);
             openPausePopup(g);
         },
         [](GameHarness& g) { g.tap(popupButton(g, &scenes::PlayArea::menuButton)); },
         [](GameHarness& g) {
             expectRunning<scenes::LevelScreen>(g);
             EXPECT_FALSE(isMapOpen);
         }},
        {"search back key: the level map, isMapOpen false", [](GameHarness& g) { toSearch(g, 1); },
         [](GameHarness& g) { g.back(); },
         [](GameHarness& g) {
             expectRunning<scenes::LevelScreen>(g);
             EXPECT_FALSE(isMapOpen);
         }},
        {"search popup replay: a new search of the same case",
         [](GameHarness& g) {
             toSearch(g, 1);
             openPausePopup(g);
         },
         [](GameHarness& g) { g.tap(popupButton(g, &scenes::PlayArea::replayButton)); },
         [](GameHarness& g) {
             expectRunning<scenes::PlayArea>(g);
             // The scene before and after the event has the same type, so the type alone would not
             // show a restart. The popup was open when replay was tapped; scale 0 shows that this
             // search has its popup closed.
             EXPECT_EQ(g.expectScene<scenes::PlayArea>().popupLayer->scaleX(), 0.0f);
             EXPECT_EQ(WhichLevel, 1);
         }},
        {"evidence result Menu: the level map", [](GameHarness& g) { toResult(g, 1); },
         [](GameHarness& g) { g.tap(play::kResultMenu); },
         [](GameHarness& g) { expectRunning<scenes::LevelScreen>(g); }},
        {"evidence back key: the level map", [](GameHarness& g) { toEvidence(g, 1); }, [](GameHarness& g) { g.back(); },
         [](GameHarness& g) { expectRunning<scenes::LevelScreen>(g); }},
        {"evidence result Home: the menu", [](GameHarness& g) { toResult(g, 1); },
         [](GameHarness& g) { g.tap(play::kResultHome); },
         [](GameHarness& g) { expectRunning<scenes::MainScreen>(g); }},
    };
    for (const FlowRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared inside the loop, so no row inherits the scene or the progress of the row before
        // it.
        GameHarness game;
        row.arrive(game);
        // Read after arrive, so the changes made on the way to the starting scene do not count
        // towards the event's one.
        const std::uint64_t changes = game.engine().sceneChanges();
        row.event(game);
        row.expect(game);
        // The launch row has no event and so no change to count, and a game that has ended has no
        // next scene. The exemption goes by the row's name: any row with "launch" in its name
        // skips this check.
        if (std::string(row.name).find("launch") == std::string::npos && !game.ended()) {
            EXPECT_EQ(game.engine().sceneChanges(), changes + 1) << "exactly one scene change";
        }
    }
}

}  // namespace
}  // namespace tests
