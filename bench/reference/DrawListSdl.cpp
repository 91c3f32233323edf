// A frame list written by search_frames (bench/DrawListFile.h) drawn by a raw SDL2 and OpenGL ES 2
// program (bench/reference/FrameListGl.h), the peer bench/x11-bench.sh holds the game's frames
// and its rest beside. Run it in a real window (under Xvfb); SDL_VIDEO_X11_FORCE_EGL=1 binds the
// context through EGL, =0 through GLX.
//
//   ./build/default/bench/reference/draw_list_sdl LIST frames FRAMES TIMES
//   ./build/default/bench/reference/draw_list_sdl LIST rest SECONDS [SERVER_PID]
//
// `frames` draws the list whole FRAMES times after 30 frames of warming up, each frame drawn,
// presented (SDL_GL_SwapWindow) and finished (glFinish) with its events taken untimed between
// frames, and appends each frame's milliseconds to TIMES, a line each. `rest` shows the list
// once and then only waits for events, drawing again when the window is exposed: a second
// unmeasured, then SECONDS measured, its own CPU and, given the X server's process id, the
// server's over the same seconds, as shares of one core.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/DrawListFile.h"
#include "bench/GlBinding.h"
#include "bench/ProcessCpu.h"
#include "bench/SideBySide.h"
#include "bench/reference/FrameListGl.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0, height = 0;
};

std::optional<Window> openWindow(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return std::nullopt;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    Window made;
    made.window =
        SDL_CreateWindow("draw list", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    made.context = made.window != nullptr ? SDL_GL_CreateContext(made.window) : nullptr;
    if (made.context == nullptr) {
        return std::nullopt;
    }
    SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(made.window, &made.width, &made.height);
    return made;
}

void frame(const Window& window, bench::reference::FrameListGl& drawer) {
    drawer.draw(window.width, window.height);
    SDL_GL_SwapWindow(window.window);
    glFinish();
}

int timeFrames(const Window& window, bench::reference::FrameListGl& drawer, long frames, const char* file) {
    std::vector<double> times;
    for (long i = -30; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        const Clock::time_point start = Clock::now();
        frame(window, drawer);
        if (i >= 0) {
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    std::ofstream out(file, std::ios::app);
    for (double time : times) {
        out << time << '\n';
    }
    std::printf("draw_list_sdl (%s): %ld whole frames, median %.3f ms\n", bench::currentGlBinding(), frames,
                bench::percentile(times, 0.5).value_or(0.0));
    return out ? 0 : 1;
}

// Waits for events until `until`, drawing again when the window is exposed.
void restUntil(const Window& window, bench::reference::FrameListGl& drawer, Clock::time_point until) {
    for (Clock::time_point now = Clock::now(); now < until; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left) + 1) != 0 && event.type == SDL_WINDOWEVENT &&
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            frame(window, drawer);
        }
    }
}

int rest(const Window& window, bench::reference::FrameListGl& drawer, double seconds, pid_t server) {
    frame(window, drawer);
    restUntil(window, drawer, Clock::now() + std::chrono::seconds(1));
    const double cpuBefore = bench::ownCpuSeconds();
    const double serverBefore = server > 0 ? bench::processCpuSeconds(server).value_or(-1.0) : -1.0;
    const Clock::time_point start = Clock::now();
    restUntil(window, drawer,
              start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = bench::ownCpuSeconds() - cpuBefore;
    std::printf("draw_list_sdl at rest (%s): %.2f s wall, %.3f s CPU = %.2f %% of one core\n",
                bench::currentGlBinding(), wall, cpu, 100.0 * cpu / wall);
    const double serverAfter = server > 0 ? bench::processCpuSeconds(server).value_or(-1.0) : -1.0;
    if (serverBefore >= 0.0 && serverAfter >= 0.0) {
        std::printf("X server (pid %d): %.3f s CPU = %.2f %% of one core\n", static_cast<int>(server),
                    serverAfter - serverBefore, 100.0 * (serverAfter - serverBefore) / wall);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[2] : "";
    if (!(mode == "frames" && argc > 4) && !(mode == "rest" && argc > 3)) {
        std::fputs(
            "usage: draw_list_sdl LIST frames FRAMES TIMES\n"
            "       draw_list_sdl LIST rest SECONDS [SERVER_PID]\n",
            stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string error;
    const std::optional<bench::FrameList> list = bench::readFrameList(in, error);
    if (!list) {
        std::fprintf(stderr, "draw_list_sdl: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::optional<Window> window =
        openWindow(static_cast<int>(list->windowWidth), static_cast<int>(list->windowHeight));
    if (!window) {
        std::fprintf(stderr, "draw_list_sdl: %s\n", SDL_GetError());
        return 1;
    }
    bench::reference::FrameListGl drawer;
    if (!drawer.load(*list, std::filesystem::path(argv[1]).parent_path(), error)) {
        std::fprintf(stderr, "draw_list_sdl: %s\n", error.c_str());
        return 1;
    }
    const int status = mode == "frames" ? timeFrames(*window, drawer, std::max(1L, std::atol(argv[3])), argv[4])
                                        : rest(*window, drawer, std::atof(argv[3]), argc > 4 ? std::atoi(argv[4]) : 0);
    return status;
}
