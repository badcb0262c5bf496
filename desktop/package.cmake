# SPDX-License-Identifier: MIT
# The Debian package (cpack -G DEB; scripts/package.sh configures it with the launcher in
# /usr/games, where Debian keeps games): the install rules above under /usr,
# plus the manual pages, the AppStream metainfo and the files Debian wants in /usr/share/doc.
# Dependencies are computed from the binaries by dpkg-shlibdeps.

# Manual pages and the changelog (a native package's) are installed compressed, as Debian wants them; -n keeps
# the package reproducible.
set(MORVANE_PACKAGE_MAINTAINER "Morvane developers <morvane@example.org>" CACHE STRING
  "the Debian package's Maintainer field")
set(MORVANE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/morvane)
configure_file(${CMAKE_SOURCE_DIR}/desktop/debian/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/morvane.metainfo.xml.in ${CMAKE_BINARY_DIR}/package/morvane.metainfo.xml
  @ONLY)
set(compressed)
foreach(source desktop/morvane.6 desktop/morvane-kit.1 ${CMAKE_BINARY_DIR}/package/changelog)
  get_filename_component(name ${source} NAME)
  get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/${name}.gz
    COMMAND gzip -9n -c ${source} > ${CMAKE_BINARY_DIR}/package/${name}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${CMAKE_BINARY_DIR}/package/${name}.gz)
endforeach()
add_custom_target(package-docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/package/morvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/package/morvane-kit.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/package/morvane.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/debian/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
  DESTINATION ${MORVANE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${MORVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile puzzle-action game: push crates and eat mushrooms")
set(CPACK_PACKAGE_DESCRIPTION "Walk your explorer across a field of 17 by 11 cells, push crates out of the
way and eat mushrooms for life, score and powers; the last red mushroom wins
a level. Play an endless run of random levels or the hand-made levels of a
level pack. Made for 320 x 240 handhelds, shown sharp at any whole scale on a
desktop.
.
The package holds the game, its launcher, the default data and morvane-kit,
the level designer's tool.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Directories and files as Debian expects them, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
include(CPack)
