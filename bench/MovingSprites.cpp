// Frame time of many moving sprites in a real window: the same picture drawn SPRITES times at
// places that change every frame, each frame built, submitted and presented by the desktop host
// as the game's own loop does it, vsync off, every frame drawn whole. `finish` waits for each
// frame to be drawn before the next (glFinish), as a host that cannot overlap its work with the
// GPU's would.
//
//   SDL_AUDIODRIVER=dummy ./build/default/bench/moving_sprites [FRAMES [SPRITES [finish]]]
//
// Run it in a window (under Xvfb, say) or on SDL's offscreen driver. Prints the mean time of a
// frame over FRAMES (default 2000) after 120 frames of warming up, the last frame's completion
// included. bench/reference/ holds the same motion written on another library, to compare with.

#include <GLES2/gl2.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/SpriteMotion.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "host/DesktopHost.h"

namespace {}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::max(1L, std::atol(argv[1])) : 2000L;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    const bool finish = argc > 3 && std::strcmp(argv[3], "finish") == 0;
    const bench::BootedDesktop desktop("moving_sprites", false);
    if (desktop.host() == nullptr) {
        return 1;
    }
    host::DesktopHost& host = *desktop.host();
    host.setPartialRedraw(false);
    engine::Ptr<engine::Scene> scene = engine::Scene::create(host.engine());
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(host.engine(), "HbObject_Item1_Number1.png");
        scene->addChild(sprite.get());
        sprites.push_back(sprite.get());
    }
    host.engine().replaceScene(scene);

    long frame = 0;
    auto turn = [&] {
        for (int i = 0; i < count; ++i) {
            float x = 0.0f, y = 0.0f;
            bench::spritePlace(i, frame, x, y);
            sprites[static_cast<std::size_t>(i)]->setPosition(x, y);
        }
        host.step();
        host.draw(true);
        if (finish) {
            glFinish();
        }
        ++frame;
    };
    for (int i = 0; i < 120; ++i) {
        turn();
    }
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        turn();
    }
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("moving_sprites: %d sprites, %ld frames%s: %.3f ms a frame\n", count, frames,
                finish ? ", each finished" : "", ms / static_cast<double>(frames));
    return 0;
}
