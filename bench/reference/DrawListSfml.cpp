// A frame list written by search_frames (bench/DrawListFile.h) drawn with SFML, the peer
// bench/x11-bench.sh holds the game's frames beside: the pictures as textures (smooth), each run
// of quads of one picture and one blend a vertex array drawn with that texture and that blend
// (the colours are premultiplied: GL_ONE and GL_ONE_MINUS_SRC_ALPHA, or GL_ONE and GL_ZERO for
// a picture that covers what is under it). Built only where SFML is installed (libsfml-dev).
//
//   ./build/default/bench/reference/draw_list_sfml LIST FRAMES TIMES
//
// Draws the list whole FRAMES times after 30 frames of warming up, each frame cleared, drawn,
// shown (display) and finished (glFinish) with its events taken untimed between frames, and
// appends each frame's milliseconds to TIMES, a line each.

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/DrawListFile.h"
#include "bench/SideBySide.h"

namespace {

sf::BlendMode::Factor factorOf(unsigned glFactor) {
    switch (glFactor) {
        case GL_ZERO: return sf::BlendMode::Zero;
        case GL_ONE: return sf::BlendMode::One;
        case GL_SRC_COLOR: return sf::BlendMode::SrcColor;
        case GL_ONE_MINUS_SRC_COLOR: return sf::BlendMode::OneMinusSrcColor;
        case GL_DST_COLOR: return sf::BlendMode::DstColor;
        case GL_ONE_MINUS_DST_COLOR: return sf::BlendMode::OneMinusDstColor;
        case GL_SRC_ALPHA: return sf::BlendMode::SrcAlpha;
        case GL_ONE_MINUS_SRC_ALPHA: return sf::BlendMode::OneMinusSrcAlpha;
        case GL_DST_ALPHA: return sf::BlendMode::DstAlpha;
        default: return sf::BlendMode::OneMinusDstAlpha;
    }
}

struct Run {
    sf::VertexArray quads{sf::Quads};
    sf::RenderStates states;
};

// The list's runs as SFML draws them: window points turned to SFML's y down, texture
// coordinates to texels.
std::vector<Run> runsOf(const bench::FrameList& list, const std::vector<std::unique_ptr<sf::Texture>>& textures) {
    std::vector<Run> runs;
    for (const bench::QuadRun& quadRun : bench::quadRuns(list)) {
        Run run;
        const sf::Texture* texture =
            quadRun.picture >= 0 ? textures[static_cast<std::size_t>(quadRun.picture)].get() : nullptr;
        run.states.texture = texture;
        run.states.blendMode = sf::BlendMode(factorOf(quadRun.blendSource), factorOf(quadRun.blendDestination));
        const sf::Vector2f texels = texture ? sf::Vector2f(texture->getSize()) : sf::Vector2f(0.0f, 0.0f);
        for (std::size_t q = quadRun.firstQuad; q < quadRun.firstQuad + quadRun.quads; ++q) {
            for (const bench::ListVertex& c : list.quads[q].corners) {
                run.quads.append(sf::Vertex(sf::Vector2f(c.x, list.windowHeight - c.y), sf::Color(c.r, c.g, c.b, c.a),
                                            sf::Vector2f(c.u * texels.x, c.v * texels.y)));
            }
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

bool loadTextures(const bench::FrameList& list, const std::filesystem::path& folder,
                  std::vector<std::unique_ptr<sf::Texture>>& textures) {
    for (const bench::ListPicture& picture : list.pictures) {
        std::vector<char> rgba(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
        std::ifstream in(folder / picture.file, std::ios::binary);
        auto texture = std::make_unique<sf::Texture>();
        if (!in.read(rgba.data(), static_cast<std::streamsize>(rgba.size())) ||
            !texture->create(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height))) {
            std::fprintf(stderr, "draw_list_sfml: cannot load %s\n", (folder / picture.file).c_str());
            return false;
        }
        texture->update(reinterpret_cast<const sf::Uint8*>(rgba.data()));
        texture->setSmooth(true);
        textures.push_back(std::move(texture));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: draw_list_sfml LIST FRAMES TIMES\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string error;
    const std::optional<bench::FrameList> list = bench::readFrameList(in, error);
    if (!list) {
        std::fprintf(stderr, "draw_list_sfml: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const long frames = std::max(1L, std::atol(argv[2]));
    sf::RenderWindow window(
        sf::VideoMode(static_cast<unsigned>(list->windowWidth), static_cast<unsigned>(list->windowHeight)), "draw list",
        sf::Style::Titlebar);
    window.setVerticalSyncEnabled(false);
    std::vector<std::unique_ptr<sf::Texture>> textures;
    if (!loadTextures(*list, std::filesystem::path(argv[1]).parent_path(), textures)) {
        return 1;
    }
    const std::vector<Run> runs = runsOf(*list, textures);
    std::vector<double> times;
    for (long i = -30; i < frames; ++i) {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        const auto start = std::chrono::steady_clock::now();
        window.clear(sf::Color::Black);
        for (const Run& run : runs) {
            window.draw(run.quads, run.states);
        }
        window.display();
        glFinish();
        if (i >= 0) {
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::ofstream out(argv[3], std::ios::app);
    for (double time : times) {
        out << time << '\n';
    }
    std::printf("draw_list_sfml: %ld whole frames, median %.3f ms\n", frames,
                bench::percentile(times, 0.5).value_or(0.0));
    return out ? 0 : 1;
}
