// Frames of case 1's search scene as the desktop host draws and presents them in a real window
// (under Xvfb, say), for bench/x11-bench.sh to hold beside programs on other libraries that draw
// the same picture (bench/reference/DrawListSdl.cpp, DrawListSfml.cpp):
//
//   SDL_AUDIODRIVER=dummy ./build/default/bench/search_frames list FOLDER [search|menu]
//   SDL_AUDIODRIVER=dummy ./build/default/bench/search_frames frames FRAMES WHOLE PARTIAL
//
// Both take the scene there on the virtual clock and let its opening animations end (four
// seconds of engine frames). `list` then draws one whole frame and writes its draw list into
// FOLDER (bench/DrawListFile.h, bench/FrameListCapture.h), the main menu's with `menu`. `frames`
// times FRAMES whole frames, every frame drawn whole (DesktopHost::setPartialRedraw(false)),
// then FRAMES partial ones: before each, untimed, the search clock ticks as it does each second
// (PlayArea::setTimer, kept from reaching 0:00), and the host draws what it decides to. Nothing
// else moves, since the engine is not stepped. A frame is DesktopHost::draw, the host's own draw
// and present, then glFinish, so that the software renderer's work counts in its frame; each
// frame's milliseconds are appended to WHOLE and PARTIAL, a line each. Prints the GL binding, the
// medians and what the partial frames redrew.

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/FrameListCapture.h"
#include "bench/GlBinding.h"
#include "bench/SideBySide.h"
#include "engine/Scene.h"
#include "host/DesktopHost.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"

namespace {

// Takes the host to its scene (case 1's search, or the main menu) and past its opening
// animations; the search scene's layer, or null for the menu.
scenes::PlayArea* showScene(host::DesktopHost& host, bool search) {
    engine::Engine& engine = host.engine();
    WhichLevel = 1;
    scenes::PlayArea* area = nullptr;
    if (search) {
        engine::Ptr<engine::Scene> scene = engine::Scene::create(engine);
        engine::Ptr<scenes::PlayArea> layer = scenes::PlayArea::createLayer(engine);
        area = layer.get();
        scene->addChild(layer.get(), 0);
        engine.replaceScene(scene);
    } else {
        engine.replaceScene(scenes::MainScreen::createScene(engine));
    }
    for (int i = 0; i < 240; ++i) {
        host.step();
        host.draw();
    }
    glFinish();
    return area;
}

// One frame timed: the host's draw and present, finished. Milliseconds.
double timedDraw(host::DesktopHost& host, bool force) {
    const auto start = std::chrono::steady_clock::now();
    host.draw(force);
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool append(const char* file, const std::vector<double>& values) {
    std::ofstream out(file, std::ios::app);
    for (double value : values) {
        out << value << '\n';
    }
    return static_cast<bool>(out);
}

int writeList(host::DesktopHost& host, const char* folder, bool search) {
    showScene(host, search);
    host.setPartialRedraw(false);
    host.draw(true);
    glFinish();
    std::string error;
    if (!bench::writeFrameListOf(host, folder, error)) {
        std::fprintf(stderr, "search_frames: %s\n", error.c_str());
        return 1;
    }
    std::printf("search_frames: the %s's draw list, %zu quads in %zu batches, written to %s\n",
                search ? "search scene" : "main menu", host.renderer().quads(), host.renderer().batches().size(),
                folder);
    return 0;
}

int timeFrames(host::DesktopHost& host, long frames, const char* wholeFile, const char* partialFile) {
    scenes::PlayArea* area = showScene(host, true);
    if (area == nullptr) {
        std::fputs("search_frames: the search scene could not be built\n", stderr);
        return 1;
    }
    std::vector<double> whole, partial;
    host.setPartialRedraw(false);
    for (long i = 0; i < frames; ++i) {
        whole.push_back(timedDraw(host, true));
    }
    host.setPartialRedraw(true);
    float changedWidth = 0.0f, changedHeight = 0.0f;
    for (long i = 0; i < frames; ++i) {
        if (area->timerSeconds <= 2) {
            area->timerSeconds = 60;
        }
        area->setTimer();
        // Forced: the game's clock stands still here, and a small change within a twentieth of a
        // second of the last present would wait for its rate; what is drawn is still decided by
        // the host (only where the label changed).
        partial.push_back(timedDraw(host, true));
        changedWidth = std::max(changedWidth, host.renderer().changed().area.size.width);
        changedHeight = std::max(changedHeight, host.renderer().changed().area.size.height);
    }
    if (!append(wholeFile, whole) || !append(partialFile, partial)) {
        std::fputs("search_frames: could not write the frame times\n", stderr);
        return 1;
    }
    std::printf(
        "search_frames (%s): %ld whole frames, median %.3f ms; %ld partial frames, median %.3f ms, the host "
        "%s, the change at most %.0f x %.0f points\n",
        bench::currentGlBinding(), frames, bench::percentile(whole, 0.5).value_or(0.0), frames,
        bench::percentile(partial, 0.5).value_or(0.0),
        host.drawsOnlyChanges() ? "drawing only changes" : "drawing every frame whole",
        static_cast<double>(changedWidth), static_cast<double>(changedHeight));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool listing = mode == "list" && argc > 2;
    const bool timing = mode == "frames" && argc > 4;
    if (!listing && !timing) {
        std::fputs(
            "usage: search_frames list FOLDER [search|menu]\n"
            "       search_frames frames FRAMES WHOLE PARTIAL\n",
            stderr);
        return 2;
    }
    const bench::BootedDesktop desktop("search_frames", false);
    if (desktop.host() == nullptr) {
        return 1;
    }
    host::DesktopHost& host = *desktop.host();
    if (listing) {
        return writeList(host, argv[2], !(argc > 3 && std::strcmp(argv[3], "menu") == 0));
    }
    return timeFrames(host, std::max(1L, std::atol(argv[2])), argv[3], argv[4]);
}
