# The web build's tools for the build machine: the asset generator, the web packager and the
# headless script runner, built by the machine's own compiler from this same tree in
# build/<preset>/native (a tools-only build, CASEBOOK_TOOLS_ONLY), before anything that needs
# them. The pack it draws is the web build's pack.
include(ExternalProject)

set(CASEBOOK_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(CASEBOOK_ASSETS_DIR ${CASEBOOK_NATIVE_DIR}/assets CACHE INTERNAL "Where the native tools write the asset pack")
set(CASEBOOK_NATIVE_WEBPACK ${CASEBOOK_NATIVE_DIR}/web/tools/casebook-webpack)
set(CASEBOOK_NATIVE_HEADLESS ${CASEBOOK_NATIVE_DIR}/casebook-headless)

ExternalProject_Add(casebook_native_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CASEBOOK_NATIVE_DIR}
  CMAKE_ARGS -DCASEBOOK_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++
             -DCASEBOOK_WERROR=${CASEBOOK_WERROR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target casebook_assets casebook_assetgen casebook_webpack casebook-headless
  INSTALL_COMMAND ""
  # The tree is the same as the web build's: every build looks again for what changed.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${CASEBOOK_NATIVE_WEBPACK} ${CASEBOOK_NATIVE_HEADLESS}
  USES_TERMINAL_BUILD ON)
