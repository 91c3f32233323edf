# The libraries the game builds on, under names of our own, so that each target links the same
# names in every build:
#   casebook::pugixml  XML, for the particle reader
#   casebook::stb      stb_image and stb_image_write
#   casebook::freetype FreeType, the font reader and rasteriser (TrueType outlines only)
#   casebook::png      the fast PNG path (libspng and libdeflate); absent from the web build,
#                      whose decoder is stb_image alone (CASEBOOK_FAST_PNG tells the code)
#   casebook::webp     libwebp's decoder, for the pack's WebP pictures; absent from the web build,
#                      where the browser decodes them (CASEBOOK_WEBP tells the code)
# The desktop links Debian's prebuilt libraries. The web build compiles pugixml and FreeType from
# Debian's source packages (tools/web-sources.sh unpacks them, FreeType with Debian's patches) and
# the stb implementations from Debian's headers, since none comes built for wasm; so does the fuzz
# build, for stb.

find_package(PkgConfig REQUIRED)

add_library(casebook_dep_pugixml INTERFACE)
add_library(casebook::pugixml ALIAS casebook_dep_pugixml)
add_library(casebook_dep_stb INTERFACE)
add_library(casebook::stb ALIAS casebook_dep_stb)
add_library(casebook_dep_freetype INTERFACE)
add_library(casebook::freetype ALIAS casebook_dep_freetype)

if(CASEBOOK_WEB)
  set(CASEBOOK_PUGIXML_SOURCE ${PROJECT_SOURCE_DIR}/build/web-sources/pugixml
      CACHE PATH "pugixml's source tree (tools/web-sources.sh puts Debian's there)")
  if(NOT EXISTS ${CASEBOOK_PUGIXML_SOURCE}/src/pugixml.cpp)
    message(FATAL_ERROR "No pugixml source in ${CASEBOOK_PUGIXML_SOURCE}: run tools/web-sources.sh")
  endif()
  add_library(casebook_pugixml STATIC ${CASEBOOK_PUGIXML_SOURCE}/src/pugixml.cpp)
  target_include_directories(casebook_pugixml SYSTEM PUBLIC ${CASEBOOK_PUGIXML_SOURCE}/src)
  target_compile_options(casebook_pugixml PRIVATE -w)
  target_link_libraries(casebook_dep_pugixml INTERFACE casebook_pugixml)

  enable_language(C)  # FreeType is written in C
  # FreeType's own build with only what a TrueType font needs: its base, the sfnt tables, the
  # TrueType glyph loader and the anti-aliasing rasteriser (cmake/freetype/ftmodule.h lists the
  # modules), and gzip for WOFF. No debug levels, so it asserts nothing.
  set(CASEBOOK_FREETYPE_SOURCE ${PROJECT_SOURCE_DIR}/build/web-sources/freetype
      CACHE PATH "FreeType's source tree (tools/web-sources.sh puts Debian's there)")
  if(NOT EXISTS ${CASEBOOK_FREETYPE_SOURCE}/src/base/ftbase.c)
    message(FATAL_ERROR "No FreeType source in ${CASEBOOK_FREETYPE_SOURCE}: run tools/web-sources.sh")
  endif()
  set(freetype_files
      base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbitmap.c base/ftmm.c
      sfnt/sfnt.c truetype/truetype.c smooth/smooth.c gzip/ftgzip.c)
  list(TRANSFORM freetype_files PREPEND ${CASEBOOK_FREETYPE_SOURCE}/src/)
  add_library(casebook_freetype STATIC ${freetype_files})
  target_include_directories(casebook_freetype SYSTEM PUBLIC ${CASEBOOK_FREETYPE_SOURCE}/include)
  target_include_directories(casebook_freetype PRIVATE ${PROJECT_SOURCE_DIR}/cmake/freetype)
  target_compile_definitions(casebook_freetype PRIVATE FT2_BUILD_LIBRARY "FT_CONFIG_MODULES_H=<casebook-ftmodule.h>")
  target_compile_options(casebook_freetype PRIVATE -w)
  target_link_libraries(casebook_dep_freetype INTERFACE casebook_freetype)
else()
  find_package(pugixml REQUIRED)
  target_link_libraries(casebook_dep_pugixml INTERFACE pugixml::pugixml)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  target_link_libraries(casebook_dep_freetype INTERFACE PkgConfig::FREETYPE)

  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
  pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
  add_library(casebook_dep_png INTERFACE)
  add_library(casebook::png ALIAS casebook_dep_png)
  target_link_libraries(casebook_dep_png INTERFACE PkgConfig::SPNG PkgConfig::DEFLATE)
  target_compile_definitions(casebook_dep_png INTERFACE CASEBOOK_FAST_PNG=1)

  pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
  add_library(casebook_dep_webp INTERFACE)
  add_library(casebook::webp ALIAS casebook_dep_webp)
  target_link_libraries(casebook_dep_webp INTERFACE PkgConfig::WEBP)
  target_compile_definitions(casebook_dep_webp INTERFACE CASEBOOK_WEBP=1)
endif()

# The fuzz build compiles the stb implementations too, so that the picture reader's fuzzers see
# (and the sanitizers check) what stb does with the bytes.
if(CASEBOOK_WEB OR CASEBOOK_FUZZ)
  set(CASEBOOK_STB_INCLUDE /usr/include/stb CACHE PATH "Where Debian's libstb-dev puts the stb headers")
  add_library(casebook_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/StbImplementations.cpp)
  target_include_directories(casebook_stb SYSTEM PUBLIC ${CASEBOOK_STB_INCLUDE})
  target_compile_options(casebook_stb PRIVATE -w)
  target_link_libraries(casebook_dep_stb INTERFACE casebook_stb)
else()
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  target_link_libraries(casebook_dep_stb INTERFACE PkgConfig::STB)
endif()
