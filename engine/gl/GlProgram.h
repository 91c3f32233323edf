#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace engine::gl {

// A linked shader program of GLSL ES 1.00 sources. Needs a current context to build and to end.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; attribute i of `attributes` (null-terminated) is bound to location i.
    // On failure gives false and the compiler's reason in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, const char* const* attributes, std::string& error);
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
