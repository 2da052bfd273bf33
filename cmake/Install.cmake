# Install layout and the Debian package.
#
#   P/bin/tessa
#   P/share/tessa/                      the assets (the binary finds them at ../share/tessa)
#   P/share/tessa/fonts/                links to the system fonts (their packages are dependencies)
#   P/share/applications/tessa.desktop
#   P/share/icons/hicolor/<n>x<n>/apps/tessa.png   (drawn by tools/make-icons)
#
# `cmake --install build --prefix P` installs; `cpack -G DEB` in the build folder packages.
include(GNUInstallDirs)

install(TARGETS tessa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessa)

# Links rather than copies: the fonts stay owned and updated by their own packages.
set(TESSA_FONT_LINKS ${CMAKE_BINARY_DIR}/font-links)
file(MAKE_DIRECTORY ${TESSA_FONT_LINKS})
foreach(font ${TESSA_SYSTEM_FONTS})
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK ${font} ${TESSA_FONT_LINKS}/${name} SYMBOLIC)
endforeach()
install(DIRECTORY ${TESSA_FONT_LINKS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessa/fonts)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/tessa.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/tessa-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tessa.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tessa developers <tessa@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Picture-puzzle game: turn a cloud of pieces into a picture")
set(CPACK_PACKAGE_DESCRIPTION "Each level is a flat picture of coloured shapes, pushed apart \
in depth and turned away. Drag to turn the set until the picture faces you.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries (SDL2 family, SQLite, fmt, libsodium, the C++ runtime) come from
# dpkg-shlibdeps; the fonts are files, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core, fonts-wqy-microhei")
include(CPack)

add_test(NAME InstallTest.InstalledBinaryRunsFromAnyFolder
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DPREFIX=${CMAKE_BINARY_DIR}/install-test -DVERSION=${PROJECT_VERSION}
                 -P ${CMAKE_SOURCE_DIR}/cmake/InstallTest.cmake)
