// The stb implementations, for a build that has no prebuilt libstb: compiled once from the same
// headers the code includes.
#define STB_IMAGE_IMPLEMENTATION
// The game's pictures are PNG files; stb_image's readers of other formats are left out.
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
