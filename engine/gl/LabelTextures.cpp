/*
 * Keeps textures for the labels asked for, keyed by address, and draws a text again only when a
 * value it was drawn from differs. On such a difference get() rasterizes the line on the CPU and
 * uploads the result. keepOnly() goes by address alone and never reads a label, so a label may
 * already be destroyed by then.
 */
#include "engine/gl/LabelTextures.h"

#include <cstring>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"

namespace engine::gl {

const Texture* LabelTextures::get(const Label& label, float pixelsPerPoint) {
    Entry& entry = labels_[&label];
    const bool same = entry.rasterized && entry.revision == label.revision() && entry.text == label.text() &&
                      entry.fontFile == label.fontFile() && entry.fontSize == label.fontSize() &&
                      entry.pixelsPerPoint == pixelsPerPoint;
    if (same) {
        return entry.texture.name ? &entry.texture : nullptr;
    }
    // Set before drawing, so that a failure is remembered too: the next call with the same values
    // gives null without rasterizing or logging again.
    entry.rasterized = true;
    entry.texture.name.reset();
    entry.texture.width = entry.texture.height = 0;
    entry.revision = label.revision();
    entry.text = label.text();
    entry.fontFile = label.fontFile();
    entry.fontSize = label.fontSize();
    entry.pixelsPerPoint = pixelsPerPoint;
    const TextBitmap bitmap = fonts_.rasterize(label.fontFile(), label.fontSize(), label.text(), pixelsPerPoint);
    ++rasterizations_;
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        if (fonts_.readable(label.fontFile())) {
            log("Renderer: the label \"%s\" is too large to draw (over %d pixels); it is not drawn",
                label.text().c_str(), text::kLargestTextSide);
        }
        return nullptr;
    }
    // White at the coverage, premultiplied: the vertex colour tints it.
    std::vector<std::uint8_t> rgba(bitmap.coverage.size() * 4);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) {
        // Coverage 128 becomes the bytes 128, 128, 128, 128: white at about half alpha.
        std::memset(&rgba[i * 4], bitmap.coverage[i], 4);
    }
    entry.texture.name = uploadTexture(bitmap.width, bitmap.height, rgba.data());
    entry.texture.width = bitmap.width;
    entry.texture.height = bitmap.height;
    // Points into the map, whose entries stay put as others come and go: valid until keepOnly()
    // erases this label.
    return &entry.texture;
}

void LabelTextures::keepOnly(const std::set<const Label*>& live) {
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (live.count(it->first) != 0) {
            ++it;
        } else {
            it = labels_.erase(it);
        }
    }
}

}  // namespace engine::gl
