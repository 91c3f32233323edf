/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program. build() goes
 * through the steps in turn; a step that fails deletes the objects made so far and reports the
 * driver's log behind a prefix naming the stage. The destructor deletes the program.
 */
#include "engine/gl/GlProgram.h"

#include <vector>

namespace engine::gl {
namespace {

// Gives 0 on failure, a value GL does not use for a shader it has created, so callers can test for
// it.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that text.data() is a terminated string even when the driver
    // has no log to give.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    // A program that was never built makes no GL call here.
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, const char* const* attributes,
                      std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Bindings take effect at the next link, so they must be set before glLinkProgram. The list
    // {"position", "colour", nullptr} puts position at 0 and colour at 1.
    for (GLuint i = 0; attributes[i] != nullptr; ++i) {
        glBindAttribLocation(program_, i, attributes[i]);
    }
    glLinkProgram(program_);
    // Flagged for deletion; they go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        return true;
    }
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program_, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = std::string("link: ") + text.data();
    glDeleteProgram(program_);
    // Cleared so that the destructor does not delete the same name again and id() gives 0.
    program_ = 0;
    return false;
}

}  // namespace engine::gl
