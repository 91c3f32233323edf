/*
 * Turns a frame list into OpenGL ES 2 calls in two stages. load() copies the list, cuts it into
 * runs, flattens its corners into the vertex layout, uploads the pictures, fills one index buffer
 * that the runs share, and ends with buildPrograms(). draw() sends the corners and walks the runs,
 * with useRun() switching program, texture and blending between them. load() must have returned
 * true before draw() is called, since draw() takes the programs, buffers and textures as made.
 */
#include "bench/reference/FrameListGl.h"

#include <algorithm>
#include <cstddef>
#include <fstream>

namespace bench::reference {
namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_colour = a_colour;
}
)";
const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour; }
)";
const char* const kPlainFragment = R"(
precision mediump float;
varying vec4 v_colour;
void main() { gl_FragColor = v_colour; }
)";

// The compile status is not read here: a shader that failed to compile makes the link fail, and
// program() checks that.
GLuint shader(GLenum kind, const char* source) {
    const GLuint made = glCreateShader(kind);
    glShaderSource(made, 1, &source, nullptr);
    glCompileShader(made);
    return made;
}

GLuint program(const char* fragment) {
    const GLuint made = glCreateProgram();
    glAttachShader(made, shader(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(made, shader(GL_FRAGMENT_SHADER, fragment));
    // Locations bind only at the next link, so this comes before glLinkProgram. Both programs
    // share 0, 1 and 2, which lets draw() set its vertex pointers without asking which program is
    // in use.
    glBindAttribLocation(made, 0, "a_position");
    glBindAttribLocation(made, 1, "a_texCoord");
    glBindAttribLocation(made, 2, "a_colour");
    glLinkProgram(made);
    GLint linked = GL_FALSE;
    glGetProgramiv(made, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE ? made : 0;
}

}  // namespace

// GL ignores the name 0 when deleting, so an object whose load() stopped halfway can be destroyed
// too.
FrameListGl::~FrameListGl() {
    if (!textures_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteProgram(textured_);
    glDeleteProgram(plain_);
}

bool FrameListGl::buildPrograms(std::string& error) {
    textured_ = program(kTexturedFragment);
    plain_ = program(kPlainFragment);
    if (textured_ == 0 || plain_ == 0) {
        error = "the shaders do not link";
        return false;
    }
    for (GLuint made : {textured_, plain_}) {
        // glUniform calls act on the program in use, so each program is made current before it
        // gets its scale. With a window 1024 wide the scale is 2/1024: x = 0 lands at -1, x = 512
        // at 0 and x = 1024 at 1.
        glUseProgram(made);
        glUniform2f(glGetUniformLocation(made, "u_scale"), 2.0f / list_.windowWidth, 2.0f / list_.windowHeight);
    }
    glUseProgram(textured_);
    // Unit 0 matches the glActiveTexture(GL_TEXTURE0) in draw().
    glUniform1i(glGetUniformLocation(textured_, "u_texture"), 0);
    return true;
}

// Call it once per object: corners and textures are appended to what is already there.
bool FrameListGl::load(const FrameList& list, const std::filesystem::path& folder, std::string& error) {
    list_ = list;
    runs_ = quadRuns(list_);
    for (const ListQuad& quad : list_.quads) {
        for (const ListVertex& c : quad.corners) {
            corners_.push_back({c.x, c.y, c.u, c.v, c.r, c.g, c.b, c.a});
        }
    }
    for (const ListPicture& picture : list_.pictures) {
        // The files hold bare pixels, four bytes each with no header: 64 x 32 takes 8192 bytes. A
        // shorter file fails the read below.
        std::vector<char> rgba(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
        std::ifstream in(folder / picture.file, std::ios::binary);
        if (!in.read(rgba.data(), static_cast<std::streamsize>(rgba.size()))) {
            error = "cannot read " + (folder / picture.file).string();
            return false;
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        // Stored at once, so the destructor frees it if a later picture fails. Its position equals
        // the picture's index in the list, which useRun() relies on.
        textures_.push_back(texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
    }
    // One index list for the longest run: quads of four corners, two triangles each.
    std::size_t longest = 0;
    for (const QuadRun& run : runs_) {
        longest = std::max(longest, run.quads);
    }
    // Indices restart at 0 for each run, so the limit is per run, not per frame: 16384 quads use
    // corners 0 to 65535 and still fit.
    if (longest * 4 > 65536) {
        error = "a run of quads is too long for 16-bit indices";
        return false;
    }
    std::vector<GLushort> indices;
    for (std::size_t q = 0; q < longest; ++q) {
        // Quad 2 starts at corner 8 and gives 8, 9, 10 and 8, 10, 11.
        const auto base = static_cast<GLushort>(q * 4);
        for (GLushort corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<GLushort>(base + corner));
        }
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    return buildPrograms(error);
}

// `program` is draw()'s memory of what is in use. It starts at 0, which no linked program has, so
// the first run sets its own. A negative picture means a run without a texture.
void FrameListGl::useRun(const QuadRun& run, GLuint& program, int& blending) {
    const GLuint wanted = run.picture >= 0 ? textured_ : plain_;
    if (wanted != program) {
        glUseProgram(wanted);
        program = wanted;
    }
    if (run.picture >= 0) {
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(run.picture)]);
    }
    const bool blend = !(run.blendSource == GL_ONE && run.blendDestination == GL_ZERO);
    if (blend != (blending == 1)) {
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        blending = blend ? 1 : 0;
    }
    if (blend) {
        glBlendFunc(run.blendSource, run.blendDestination);
    }
}

void FrameListGl::draw(int pixelsWide, int pixelsHigh) {
    // The scissor test would also clip glClear, leaving old pixels outside its box.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, pixelsWide, pixelsHigh);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint attribute : {0u, 1u, 2u}) {
        glEnableVertexAttribArray(attribute);
    }
    glActiveTexture(GL_TEXTURE0);
    GLuint program = 0;
    int blending = -1;
    for (const QuadRun& run : runs_) {
        useRun(run, program, blending);
        // The shared indices start at corner 0, so the pointers are moved to the run's first
        // corner instead. A Corner is 20 bytes: a run from quad 10 starts at byte 800, with its u
        // at 808 and its r at 816.
        const std::size_t first = run.firstQuad * 4 * sizeof(Corner);
        auto at = [first](std::size_t member) { return reinterpret_cast<const void*>(first + member); };
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), at(offsetof(Corner, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), at(offsetof(Corner, u)));
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Corner), at(offsetof(Corner, r)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace bench::reference
