#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/gl/PictureDecoder.h"
#include "engine/gl/TextureName.h"

namespace engine {
class AssetFiles;
}

namespace engine::gl {

// A picture on the GPU: its texture (deleted with it) and its size in pixels.
struct Texture {
    TextureName name;
    int width = 0;
    int height = 0;

    GLuint id() const { return name.get(); }
};

// Textures of asset pictures by file name, with premultiplied alpha. Needs a current context
// for every call but the constructor, and for its destruction.
class TextureCache {
public:
    explicit TextureCache(const AssetFiles& assets);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture, decoded and uploaded on first use; null for a missing or broken
    // file, which is logged once (until it is released).
    const Texture* get(const std::string& file);
    // Loads the files not loaded yet, decoding them on several threads; uploads stay on this one.
    void prefetch(const std::set<std::string>& files);
    // Deletes every texture whose file is not in `files`.
    void retainOnly(const std::set<std::string>& files);

    std::size_t size() const { return textures_.size(); }
    bool holds(const std::string& file) const;
    // Pictures decoded and uploaded since the cache was made.
    std::size_t loads() const { return loads_; }
    // Bytes of texture memory held (four a pixel).
    std::size_t bytes() const;

private:
    // Uploads a decoded picture as the file's texture, or notes and logs a file that gave none;
    // the texture, or null.
    const Texture* store(const std::string& file, std::optional<DecodedPicture> picture);

    const AssetFiles& assets_;
    // A missing file keeps an entry without a texture, so that it is not read again every frame.
    std::map<std::string, Texture, std::less<>> textures_;
    std::size_t loads_ = 0;
};

// Uploads RGBA rows (top row first) as a texture that samples linearly and clamps at its edges,
// which GLES2 requires of pictures whose sides are not powers of two.
TextureName uploadTexture(int width, int height, const void* rgba);

}  // namespace engine::gl
