#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/gl/FontRasterizer.h"
#include "engine/gl/TextureCache.h"

namespace engine {
class Label;
}

namespace engine::gl {

// The labels' lines drawn into textures, one a label, white at the text's coverage and
// premultiplied, so that a vertex colour tints them: drawn again only when the label's text,
// font, size or revision changes, or the pixels a window point takes. Needs a current context
// for every call, and for its destruction once it holds a texture.
class LabelTextures {
public:
    // Draws with `fonts`, which outlive it.
    explicit LabelTextures(text::TrueTypeFonts& fonts) : fonts_(fonts) {}

    // The label's texture as it is now, drawn at `pixelsPerPoint`; null for a font that cannot
    // be read or a line too large to draw (logged each time it is drawn anew).
    const Texture* get(const Label& label, float pixelsPerPoint);
    // Deletes the textures of every label not in `live`.
    void keepOnly(const std::set<const Label*>& live);
    // Times a label's text was drawn into a bitmap.
    std::size_t rasterizations() const { return rasterizations_; }

private:
    struct Entry {
        std::uint64_t revision = 0;
        std::string text;
        std::string fontFile;
        float fontSize = 0.0f;
        float pixelsPerPoint = 0.0f;
        // Whether the label has been drawn into `texture` as it is now (which stays empty for a
        // font that cannot be read or a line too large to draw).
        bool rasterized = false;
        Texture texture;
    };

    FontRasterizer fonts_;
    std::map<const Label*, Entry> labels_;
    std::size_t rasterizations_ = 0;
};

}  // namespace engine::gl
