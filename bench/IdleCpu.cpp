// CPU use of the real-time loop on a scene left untouched: the game is taken to the scene on the
// virtual clock, the host's own loop runs a second unmeasured, then SECONDS (default ten) of wall
// time measured. `map` is the level map at rest; `menu` the main menu, whose more-apps icon fades
// to its next picture every 3 s.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./build/default/bench/idle_cpu [SECONDS] [map|menu]
//
// Prints the process's CPU time (user and system) over the run as a share of one core. The
// offscreen driver is the default; in a real window (SDL_VIDEODRIVER=x11 under Xvfb, as
// bench/x11-bench.sh runs it) a present may cost the X server too: given the server's process id
// after the scene (SERVER_PID), it also prints the server's CPU over the same seconds.
//
//   SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ./build/default/bench/idle_cpu SECONDS menu SERVER_PID

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "bench/BenchWindow.h"
#include "bench/ProcessCpu.h"
#include "host/DesktopHost.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string sceneName = argc > 2 ? argv[2] : "map";
    if (sceneName != "map" && sceneName != "menu") {
        std::fprintf(stderr, "idle_cpu: the scene is map or menu, not %s\n", sceneName.c_str());
        return 2;
    }
    const pid_t server = argc > 3 ? std::atoi(argv[3]) : 0;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bench::BootedDesktop desktop("idle_cpu", true);
    if (desktop.host() == nullptr) {
        return 1;
    }
    host::DesktopHost& game = *desktop.host();
    engine::Engine& engine = game.engine();
    engine.replaceScene(sceneName == "map" ? scenes::LevelScreen::createScene(engine)
                                           : scenes::MainScreen::createScene(engine));
    // Past the level map's ad request and every opening animation, on the virtual clock.
    for (int i = 0; i < 240; ++i) {
        game.step();
        game.draw();
    }
    // A second of the real loop first, unmeasured: what the scene's arrival set going (pictures
    // decoded ahead, the sound opening) is done before the rest is measured.
    game.run(1.0);
    const std::uint64_t framesBefore = engine.frameCount();
    const std::uint64_t presentedBefore = game.presented();
    const std::uint64_t turnsBefore = game.loopTurns();
    const double cpuBefore = bench::ownCpuSeconds();
    const double serverBefore = server > 0 ? bench::processCpuSeconds(server).value_or(-1.0) : -1.0;
    const auto wallBefore = std::chrono::steady_clock::now();
    game.run(seconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = bench::ownCpuSeconds() - cpuBefore;
    const double serverAfter = server > 0 ? bench::processCpuSeconds(server).value_or(-1.0) : -1.0;
    std::printf(
        "idle %s: %.2f s wall, %.3f s CPU = %.2f %% of one core; %llu engine frames (%.1f a second), "
        "%llu presented, %llu wake-ups\n",
        sceneName == "map" ? "level map" : "main menu", wall, cpu, 100.0 * cpu / wall,
        static_cast<unsigned long long>(engine.frameCount() - framesBefore),
        static_cast<double>(engine.frameCount() - framesBefore) / wall,
        static_cast<unsigned long long>(game.presented() - presentedBefore),
        static_cast<unsigned long long>(game.loopTurns() - turnsBefore));
    if (serverBefore >= 0.0 && serverAfter >= 0.0) {
        std::printf("X server (pid %d): %.3f s CPU = %.2f %% of one core\n", static_cast<int>(server),
                    serverAfter - serverBefore, 100.0 * (serverAfter - serverBefore) / wall);
    }
    return 0;
}
