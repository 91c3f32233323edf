#include "assets/src/PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace assetgen {

// libpng's simplified interface reports errors through its return value, which keeps setjmp
// out of our code. It always writes the channel layout it is given, so a fully opaque picture
// still comes out as RGBA. The fast setting (no row filters, lighter compression) writes the
// pack in well under half the time, and for these flat drawings the files hardly grow.
void writeRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const auto expectedBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (width <= 0 || height <= 0 || rgba.size() != expectedBytes) {
        throw std::runtime_error("bad picture buffer for " + file.string());
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const int written = png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), width * 4, nullptr);
    const std::string message = image.message;
    png_image_free(&image);
    if (written == 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + message);
    }
}

RgbaPicture readRgbaPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbaPicture picture;
    bool read = png_image_begin_read_from_file(&image, file.c_str()) != 0;
    if (read) {
        image.format = PNG_FORMAT_RGBA;
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
        picture.rgba.resize(PNG_IMAGE_SIZE(image));
        read = png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
    }
    const std::string message = image.message;
    png_image_free(&image);
    if (!read) {
        throw std::runtime_error("cannot read " + file.string() + ": " + message);
    }
    return picture;
}

}  // namespace assetgen
