#include "assets/src/Lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

namespace assetgen {

struct Lettering::Faces {
    FT_Library library = nullptr;
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;

    Faces() = default;
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    ~Faces() {
        cairo_font_face_destroy(bold);
        cairo_font_face_destroy(regular);
        // Scaled fonts cached by cairo still hold the faces; dropping the caches closes them,
        // and only then may FreeType go.
        cairo_debug_reset_static_data();
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

// Tags the FreeType face on the cairo face, so cairo closes it when its last use goes.
const cairo_user_data_key_t kFreeTypeFaceKey{};

void closeFreeTypeFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// Each face is opened on its own, so the bold one's synthesis setting stays its own.
cairo_font_face_t* openFace(FT_Library library, const std::filesystem::path& fontFile) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot read the font " + fontFile.string());
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_set_user_data(cairoFace, &kFreeTypeFaceKey, face, closeFreeTypeFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        throw std::runtime_error("cannot hand the font " + fontFile.string() + " to cairo");
    }
    return cairoFace;
}

}  // namespace

Lettering::Lettering(const std::filesystem::path& fontFile) : faces_(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces_->library) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    faces_->regular = openFace(faces_->library, fontFile);
    faces_->bold = openFace(faces_->library, fontFile);
    cairo_ft_font_face_set_synthesize(faces_->bold, CAIRO_FT_SYNTHESIZE_BOLD);
}

Lettering::~Lettering() = default;

cairo_font_face_t* Lettering::regular() const { return faces_->regular; }

cairo_font_face_t* Lettering::bold() const { return faces_->bold; }

}  // namespace assetgen
