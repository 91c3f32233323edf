#include "engine/gl/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/AssetFiles.h"
#include "engine/Log.h"
#include "engine/gl/PictureDecoder.h"

namespace engine::gl {
namespace {

std::optional<DecodedPicture> load(const AssetFiles& assets, const std::string& file) {
    std::optional<std::string> bytes = assets.read(file);
    if (!bytes) {
        return std::nullopt;
    }
    std::optional<DecodedPicture> picture = decodePicture(*bytes);
    if (picture) {
        premultiplyAlpha(*picture);
    }
    return picture;
}

}  // namespace

TextureName uploadTexture(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return TextureName(id);
}

namespace {
std::size_t bytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4u;
}
}  // namespace

TextureCache::TextureCache(const AssetFiles& assets, std::size_t budget) : assets_(assets), budget_(budget) {}

const Texture* TextureCache::get(const std::string& file) {
    if (const auto found = textures_.find(file); found != textures_.end()) {
        found->second.lastUsed = ++uses_;
        return found->second.texture.name ? &found->second.texture : nullptr;
    }
    return store(file, load(assets_, file));
}

const Texture* TextureCache::store(const std::string& file, std::optional<DecodedPicture> picture) {
    Texture texture;
    if (picture) {
        texture = {uploadTexture(picture->width, picture->height, picture->pixels.data()), picture->width,
                   picture->height};
        ++loads_;
        picture.reset();  // the GL copy is all that is kept
    } else {
        log("Renderer: cannot decode the picture \"%s\"; it is not drawn", file.c_str());
    }
    bytes_ += bytesOf(texture);
    const auto placed = textures_.emplace(file, Entry{std::move(texture), ++uses_}).first;
    trim();
    return placed->second.texture.name ? &placed->second.texture : nullptr;
}

void TextureCache::trim() {
    while (bytes_ > budget_) {
        auto oldest = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            const bool evictable =
                it->second.texture.name && it->second.lastUsed <= frameStart_ && onShow_.count(it->first) == 0;
            if (evictable && (oldest == textures_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
                oldest = it;
            }
        }
        if (oldest == textures_.end()) {
            return;  // all that is left is on show or in use
        }
        bytes_ -= bytesOf(oldest->second.texture);
        ++evictions_;
        textures_.erase(oldest);
    }
}

void TextureCache::setOnShow(std::set<std::string> files) {
    onShow_ = std::move(files);
    trim();
}

void TextureCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

void TextureCache::prefetch(const std::set<std::string>& files) {
    std::vector<std::string> wanted;
    for (const std::string& file : files) {
        if (!file.empty() && textures_.find(file) == textures_.end()) {
            wanted.push_back(file);
        }
    }
    if (wanted.empty()) {
        return;
    }
    // Workers decode while this thread uploads whatever is ready, in the order it comes. A worker
    // takes a new file only while fewer than `ahead` are taken and not yet uploaded, so a
    // scene's pictures are never all held decoded at once beside their textures.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({wanted.size(), cores, 8u});
    const std::size_t ahead = 2 * workers;
    // Decoded pictures waiting for their upload, with their place in `wanted`.
    std::vector<std::pair<std::size_t, std::optional<DecodedPicture>>> ready;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t taken = 0;
    std::size_t uploaded = 0;
    auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return taken >= wanted.size() || taken < uploaded + ahead; });
            if (taken >= wanted.size()) {
                return;
            }
            const std::size_t i = taken++;
            lock.unlock();
            std::optional<DecodedPicture> picture = load(assets_, wanted[i]);
            lock.lock();
            ready.emplace_back(i, std::move(picture));
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t t = 0; t < workers; ++t) {
        threads.emplace_back(work);
    }
    while (uploaded < wanted.size()) {
        std::pair<std::size_t, std::optional<DecodedPicture>> next;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !ready.empty(); });
            next = std::move(ready.back());
            ready.pop_back();
        }
        store(wanted[next.first], std::move(next.second));
        {
            const std::lock_guard lock(mutex);
            ++uploaded;
        }
        changed.notify_all();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

bool TextureCache::holds(const std::string& file) const {
    const auto found = textures_.find(file);
    return found != textures_.end() && found->second.texture.name;
}

}  // namespace engine::gl
