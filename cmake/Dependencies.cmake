# The libraries the game builds on, under names of our own, so that each target links the same
# names in every build:
#   casebook::pugixml  XML, for the particle reader
#   casebook::stb      stb_image, stb_image_write and stb_truetype
#   casebook::png      the fast PNG path (libspng and libdeflate); absent from the web build,
#                      whose decoder is stb_image alone (CASEBOOK_FAST_PNG tells the code)
# The desktop links Debian's prebuilt libraries. The web build compiles pugixml from Debian's
# source package (tools/web-sources.sh unpacks it) and the stb implementations from Debian's
# headers, since neither comes built for wasm; so does the fuzz build, for stb.

find_package(PkgConfig REQUIRED)

add_library(casebook_dep_pugixml INTERFACE)
add_library(casebook::pugixml ALIAS casebook_dep_pugixml)
add_library(casebook_dep_stb INTERFACE)
add_library(casebook::stb ALIAS casebook_dep_stb)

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

else()
  find_package(pugixml REQUIRED)
  target_link_libraries(casebook_dep_pugixml INTERFACE pugixml::pugixml)

  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
  pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
  add_library(casebook_dep_png INTERFACE)
  add_library(casebook::png ALIAS casebook_dep_png)
  target_link_libraries(casebook_dep_png INTERFACE PkgConfig::SPNG PkgConfig::DEFLATE)
  target_compile_definitions(casebook_dep_png INTERFACE CASEBOOK_FAST_PNG=1)
endif()

# The fuzz build compiles the stb implementations too, so that the picture and font readers'
# fuzzers see (and the sanitizers check) what stb does with the bytes.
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
