// The least a program does to show a first frame through SDL and OpenGL ES 2: start SDL's video,
// open a window with an ES 2 context, clear, swap. startup_time runs it beside casebook as the
// yardstick for the game's own start; it writes one line right after its swap, as the game's
// host does ("minimal_window: first frame shown"), and leaves.
//
// With --picture it shows a picture instead, the least any program that starts on a picture
// does: one shader program, one window-sized texture uploaded from pixels already in memory
// (as the game's first picture is decoded while its window opens), one quad over the window.
//
// For the memory it takes beside the game's (bench/MemoryPeak.cpp): --stay SECONDS keeps the
// window up that long after its first frame, presenting the same picture at about 60 Hz, so
// that the driver has settled into its steady pages before the process's peak is read; --split
// prints where its resident bytes are then (bench/MemorySplit.h).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/default/bench/minimal_window --picture --stay 1 --split

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/MemorySplit.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The quad over the window, as a strip; GL reads it at every draw.
constexpr GLfloat kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

GLuint shader(GLenum kind, const char* source) {
    const GLuint made = glCreateShader(kind);
    glShaderSource(made, 1, &source, nullptr);
    glCompileShader(made);
    return made;
}

// Draws `pixels` (RGBA rows) over the whole window; false when GL refuses the program.
bool drawPicture(const std::vector<unsigned char>& pixels) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER,
                                   "attribute vec2 a_position;\n"
                                   "varying vec2 v_texCoord;\n"
                                   "void main() {\n"
                                   "    v_texCoord = vec2(a_position.x, -a_position.y) * 0.5 + 0.5;\n"
                                   "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
                                   "}\n"));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER,
                                   "precision mediump float;\n"
                                   "uniform sampler2D u_texture;\n"
                                   "varying vec2 v_texCoord;\n"
                                   "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n"));
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        return false;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glUseProgram(program);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    return true;
}

// Draws the frame again and again for `seconds`, presenting it at about 60 Hz.
void stay(SDL_Window* window, bool picture, double seconds) {
    const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * SDL_GetPerformanceFrequency());
    while (SDL_GetPerformanceCounter() < until) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        glClear(GL_COLOR_BUFFER_BIT);
        if (picture) {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        SDL_GL_SwapWindow(window);
        SDL_Delay(16);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool picture = false;
    bool split = false;
    double staySeconds = 0.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--picture") == 0) {
            picture = true;
        } else if (std::strcmp(argv[i], "--split") == 0) {
            split = true;
        } else if (std::strcmp(argv[i], "--stay") == 0 && i + 1 < argc) {
            staySeconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: minimal_window [--picture] [--stay SECONDS] [--split]\n");
            return 2;
        }
    }
    std::vector<unsigned char> pixels;
    if (picture) {
        pixels.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = i % 4 == 3 ? 255 : static_cast<unsigned char>(i / 4 % kWidth / 4);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (picture && !drawPicture(pixels)) {
        std::fputs("minimal_window: the picture's program does not link\n", stderr);
        return 1;
    }
    SDL_GL_SwapWindow(window);
    std::fputs("minimal_window: first frame shown\n", stderr);
    if (staySeconds > 0.0) {
        stay(window, picture, staySeconds);
    }
    if (split) {
        bench::printMemorySplit(stdout, "minimal_window", bench::takeMemorySplit());
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
