#pragma once

#include <GLES2/gl2.h>

#include <utility>

namespace engine::gl {

// Owns one GL texture name and deletes it when it goes, so that no path forgets a texture. Name 0
// is "no texture" and is never deleted. Move-only: a name has exactly one owner. The context
// that made the name must be current when an owner of a non-zero name dies or is reset.
class TextureName {
public:
    TextureName() = default;
    explicit TextureName(GLuint name) : name_(name) {}
    ~TextureName() { reset(); }
    TextureName(TextureName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    TextureName& operator=(TextureName&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    TextureName(const TextureName&) = delete;
    TextureName& operator=(const TextureName&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    // Deletes the texture now, leaving this handle empty.
    void reset() {
        if (name_ != 0) {
            glDeleteTextures(1, &name_);
            name_ = 0;
        }
    }

private:
    GLuint name_ = 0;
};

}  // namespace engine::gl
