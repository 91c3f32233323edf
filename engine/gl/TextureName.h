#pragma once

#include <GLES2/gl2.h>

#include <atomic>
#include <cstdint>
#include <utility>

namespace engine::gl {

// Owns one GL texture name and deletes it when it goes, so that no path forgets a texture. Name 0
// is "no texture" and is never deleted. Move-only: a name has exactly one owner. The context
// that made the name must be current when an owner of a non-zero name dies or is reset.
//
// GL may hand a deleted name out again for a new texture; the serial, unique to each texture
// made in this process, tells the two apart.
class TextureName {
public:
    TextureName() = default;
    explicit TextureName(GLuint name) : name_(name), serial_(name != 0 ? nextSerial() : 0) {}
    ~TextureName() { reset(); }
    TextureName(TextureName&& other) noexcept
        : name_(std::exchange(other.name_, 0)), serial_(std::exchange(other.serial_, 0)) {}
    TextureName& operator=(TextureName&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
            serial_ = std::exchange(other.serial_, 0);
        }
        return *this;
    }
    TextureName(const TextureName&) = delete;
    TextureName& operator=(const TextureName&) = delete;

    GLuint get() const { return name_; }
    // 0 for no texture.
    std::uint64_t serial() const { return serial_; }
    explicit operator bool() const { return name_ != 0; }
    // Deletes the texture now, leaving this handle empty.
    void reset() {
        if (name_ != 0) {
            glDeleteTextures(1, &name_);
            name_ = 0;
            serial_ = 0;
        }
    }

private:
    static std::uint64_t nextSerial() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    GLuint name_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace engine::gl
