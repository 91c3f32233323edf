#pragma once

#include <GLES2/gl2.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/DrawListFile.h"

namespace bench::reference {

// A frame list (bench/DrawListFile.h) drawn with OpenGL ES 2 alone, as a program that knows
// nothing of the game would draw it: its pictures uploaded once as textures that sample linearly
// and clamp, then every frame the frame cleared to black, the corners sent to a vertex buffer and
// each run of quads of one picture and one blend drawn with one call, blending off for GL_ONE,
// GL_ZERO. Needs a current ES 2 context for every call and for its destruction.
class FrameListGl {
public:
    FrameListGl() = default;
    ~FrameListGl();
    FrameListGl(const FrameListGl&) = delete;
    FrameListGl& operator=(const FrameListGl&) = delete;

    // Reads the pictures (from `folder`), compiles the shaders, makes the buffers; false with the
    // reason when a file or GL fails.
    bool load(const FrameList& list, const std::filesystem::path& folder, std::string& error);
    // Draws the whole frame, `pixelsWide` x `pixelsHigh`, into the bound framebuffer.
    void draw(int pixelsWide, int pixelsHigh);

private:
    struct Corner {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    bool buildPrograms(std::string& error);
    void useRun(const QuadRun& run, GLuint& program, int& blending);

    FrameList list_;
    std::vector<QuadRun> runs_;
    std::vector<Corner> corners_;
    std::vector<GLuint> textures_;
    GLuint textured_ = 0, plain_ = 0;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace bench::reference
