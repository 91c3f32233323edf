#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace assetgen {

// The faces every word in the pack is drawn in: the label font the pack ships, read with
// FreeType, so the pictures do not depend on which fonts the build machine has installed.
// Create it before any Canvas and let it go last: on the way out it has cairo drop its caches,
// which closes the faces, and then shuts FreeType down.
class Lettering {
public:
    explicit Lettering(const std::filesystem::path& fontFile);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    cairo_font_face_t* regular() const;
    // The same outlines emboldened by cairo.
    cairo_font_face_t* bold() const;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

}  // namespace assetgen
