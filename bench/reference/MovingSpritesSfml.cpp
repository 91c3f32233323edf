// The motion of bench/MovingSprites.cpp written directly on SFML, to compare the two: SPRITES
// copies of one picture at places that change every frame, vsync off, in a 1024 x 768 window.
// Built only where SFML is installed (libsfml-dev); not a dependency of the game.
//
//   ./build/default/bench/reference/moving_sprites_sfml PICTURE [FRAMES [SPRITES]]

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/SpriteMotion.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: moving_sprites_sfml PICTURE [FRAMES [SPRITES]]\n");
        return 2;
    }
    const long frames = argc > 2 ? std::max(1L, std::atol(argv[2])) : 2000L;
    const int count = argc > 3 ? std::max(1, std::atoi(argv[3])) : 500;
    sf::RenderWindow window(sf::VideoMode(1024, 768), "moving sprites", sf::Style::Titlebar);
    window.setVerticalSyncEnabled(false);
    sf::Texture texture;
    if (!texture.loadFromFile(argv[1])) {
        return 1;
    }
    texture.setSmooth(true);
    std::vector<sf::Sprite> sprites(static_cast<std::size_t>(count), sf::Sprite(texture));
    for (sf::Sprite& sprite : sprites) {
        const sf::Vector2u size = texture.getSize();
        sprite.setOrigin(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f);
    }
    long frame = 0;
    auto turn = [&] {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        for (int i = 0; i < count; ++i) {
            float x = 0.0f, y = 0.0f;
            bench::spritePlace(i, frame, x, y);
            sprites[static_cast<std::size_t>(i)].setPosition(x, 768.0f - y);
        }
        window.clear(sf::Color::Black);
        for (const sf::Sprite& sprite : sprites) {
            window.draw(sprite);
        }
        window.display();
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
    std::printf("moving_sprites_sfml: %d sprites, %ld frames: %.3f ms a frame\n", count, frames,
                ms / static_cast<double>(frames));
    return 0;
}
