# cmake -DSOURCE=service-worker.js.in -DOUTPUT=service-worker.js -DWEB_DIR=build/web -P MakeServiceWorker.cmake
# Writes the service worker with this build's mark: a hash of everything it caches up front, so
# that any change to the page, the program or the packages makes a new worker and a new cache.
file(READ ${WEB_DIR}/packages/packages.json packages)
string(JSON pack_version GET "${packages}" version)
set(marks "${pack_version}")
foreach(file index.html page.js picture-density.js casebook-audio.js casebook.js casebook.wasm manifest.webmanifest)
  file(SHA256 ${WEB_DIR}/${file} hash)
  string(APPEND marks "${hash}")
endforeach()
string(SHA256 build "${marks}")
string(SUBSTRING "${build}" 0 16 CASEBOOK_BUILD)
set(CASEBOOK_PACK_VERSION "${pack_version}")
configure_file(${SOURCE} ${OUTPUT} @ONLY)
