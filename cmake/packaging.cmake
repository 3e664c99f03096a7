# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package: the programs, the sample offsets.ini,
# the manual pages, the desktop entry and AppStream metadata. Nothing
# installed depends on the folder a program is started from.
include(GNUInstallDirs)

set(CORVELLE_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/corvelle)

# The newest section of CHANGELOG.md must be this version; its date is the
# release date of the manual pages and the AppStream release.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md corvelle_releases REGEX "^## ")
list(GET corvelle_releases 0 corvelle_newest)
if(NOT corvelle_newest MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$"
   OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md begins with \"${corvelle_newest}\", but the project is "
    "${PROJECT_VERSION}: add a section \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
set(CORVELLE_RELEASE_DATE ${CMAKE_MATCH_2})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

install(TARGETS corvelle-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/offsets.ini DESTINATION ${CORVELLE_DATA_SUBDIR})

if(TARGET corvelle)
  install(TARGETS corvelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/corvelle.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/corvelle.desktop.in
                 ${PROJECT_BINARY_DIR}/packaging/corvelle.desktop @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/corvelle.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/tools.veyrholt.corvelle.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/tools.veyrholt.corvelle.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/tools.veyrholt.corvelle.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(UNIX)
  # The manual pages are made from the built programs' own help, so they
  # cannot say other than --help; compressed as Debian wants them.
  set(CORVELLE_MAN_DIR ${PROJECT_BINARY_DIR}/man)
  set(corvelle_pages)
  foreach(program corvelle corvelle-cli)
    if(NOT TARGET ${program})
      continue()
    endif()
    if(program STREQUAL "corvelle")
      set(summary "edit the trainer parties of Pok\\('emon Red and Blue ROM images in a window")
    else()
      set(summary "dump, check and edit the trainer parties of Pok\\('emon Red and Blue ROM images")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${program}.1.in ${CORVELLE_MAN_DIR}/${program}.1.hand @ONLY)
    set(page ${CORVELLE_MAN_DIR}/${program}.1)
    add_custom_command(OUTPUT ${page} ${page}.gz
      COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/man/make-manpage.sh $<TARGET_FILE:${program}> ${program}
              ${summary} ${CORVELLE_RELEASE_DATE} ${page}.hand ${page}
      COMMAND gzip -9nkf ${page}
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/man/make-manpage.sh ${page}.hand
      COMMENT "Making the manual page ${program}.1 from ${program} --help"
      VERBATIM)
    list(APPEND corvelle_pages ${page} ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()

  add_custom_target(corvelle_docs ALL DEPENDS ${corvelle_pages})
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
