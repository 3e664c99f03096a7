# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package. The editor reads offsets.ini from its
# working directory, so the desktop entry starts it in the folder that holds
# the installed sample.
include(GNUInstallDirs)

set(CORVELLE_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/corvelle)

install(TARGETS corvelle-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/offsets.ini DESTINATION ${CORVELLE_DATA_SUBDIR})

if(TARGET corvelle)
  install(TARGETS corvelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/corvelle.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  # Filled in at install time: a package installs under another prefix than
  # the one configured, and Path= and Exec= must name the real folders.
  set(CORVELLE_DESKTOP_FILE ${PROJECT_BINARY_DIR}/packaging/corvelle.desktop)
  install(CODE "
    set(CORVELLE_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/corvelle\")
    set(CORVELLE_DATA \"\${CMAKE_INSTALL_PREFIX}/${CORVELLE_DATA_SUBDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/corvelle.desktop.in\" \"${CORVELLE_DESKTOP_FILE}\" @ONLY)
  ")
  install(FILES ${CORVELLE_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Veyrholt Tools")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the simple trainer parties of Pokemon Red and Blue ROM images")
set(CPACK_PACKAGE_HOMEPAGE_URL ${CORVELLE_HOMEPAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Veyrholt Tools <corvelle@veyrholt-tools.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps (Debian's dpkg-dev) declares the libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET corvelle)
  # The window asks for Calibri; Carlito has the same metrics.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-crosextra-carlito)
endif()
include(CPack)
