# Where `cmake --install` puts the game, the standard way under any prefix, and the Debian
# package CPack makes of it (`cpack -G DEB` in the build folder):
#   bin/casebook                                   the program
#   share/casebook/                                the asset pack, which the program finds
#                                                  from its own place (../share/casebook)
#   share/applications/<id>.desktop                the menu entry
#   share/icons/hicolor/<size>x<size>/apps/<id>.png  the icons
#   share/metainfo/<id>.metainfo.xml               the AppStream metadata
#   share/man/man6/casebook.6                      the manual page
#   share/doc/casebook/                            the font's licence and the pictures' credits
include(GNUInstallDirs)

set(CASEBOOK_APP_ID example.casebook.Casebook)
# The sizes the asset generator draws (casebook_assetgen --icons).
set(CASEBOOK_ICON_SIZES 16 24 32 48 64 128 192 256 512)

install(TARGETS casebook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CASEBOOK_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/casebook)
install(FILES ${CASEBOOK_PACK_FONT_LICENCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/casebook
        RENAME "Marker Felt LICENSE.txt")
install(FILES ${CASEBOOK_ASSETS_DIR}/Credits.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/casebook)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${CASEBOOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${CASEBOOK_ICON_SIZES})
  install(FILES ${CASEBOOK_ICONS_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${CASEBOOK_APP_ID}.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/dist/${CASEBOOK_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/dist/${CASEBOOK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${CASEBOOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${PROJECT_SOURCE_DIR}/dist/casebook.6 ${CMAKE_BINARY_DIR}/dist/casebook.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/casebook.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME casebook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Casebook developers <casebook@casebook.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "detective game of hidden clues and suspects")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://casebook.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the description's first line; these are the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Casebook is a small detective game of 21 cases. In each case you search a\ncrime scene for ten hidden objects against the clock, then piece the\nevidence together and name the criminal between two suspects.")
# What the program links is found by dpkg-shlibdeps; SDL_mixer it loads itself when the sound
# opens, so dpkg cannot see it and it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
include(CPack)
