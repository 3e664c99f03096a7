# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package: the programs, the sample offsets files,
# the manual pages, the desktop entry and AppStream metadata, and the
# documents Debian asks for. Nothing installed depends on the folder a
# program is started from.
include(GNUInstallDirs)

set(CORVELLE_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/corvelle)
# Debian's folder for the package's documents, whatever the project's name.
set(CORVELLE_DOC_SUBDIR ${CMAKE_INSTALL_DATADIR}/doc/corvelle)
set(CORVELLE_MAINTAINER "Veyrholt Tools <corvelle@veyrholt-tools.example>")
set(CORVELLE_SUMMARY "editor for the trainer parties of Pokémon Red, Blue and Yellow ROM images")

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
# One sample offsets file per release, under the name the release looks up.
install(FILES ${PROJECT_SOURCE_DIR}/offsets.ini ${PROJECT_SOURCE_DIR}/offsets-yellow.ini
        DESTINATION ${CORVELLE_DATA_SUBDIR})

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
      set(summary "edit the trainer parties of Pok\\('emon Red, Blue and Yellow ROM images in a window")
    else()
      set(summary "dump, check and edit the trainer parties of Pok\\('emon Red, Blue and Yellow ROM images")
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

  # Debian's copyright file, and its changelog made from CHANGELOG.md.
  set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
  add_custom_command(OUTPUT ${changelog} ${changelog}.gz
    COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/debian-changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
            corvelle ${CORVELLE_MAINTAINER} ${changelog}
    COMMAND gzip -9nkf ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/debian-changelog.sh
    COMMENT "Making the Debian changelog from CHANGELOG.md"
    VERBATIM)
  add_custom_target(corvelle_docs ALL DEPENDS ${corvelle_pages} ${changelog}.gz)
  install(FILES ${changelog}.gz ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CORVELLE_DOC_SUBDIR})
endif()

set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Veyrholt Tools")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${CORVELLE_SUMMARY})
# Lines of at most 80 characters; a blank line starts a paragraph.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Corvelle edits the trainer parties of Pokémon Red, Blue and Yellow ROM
images (the English releases): the level and the species of each Pokémon a
trainer sends out, both in parties whose Pokémon share one level and in
those with a level for each Pokémon, as the gym leaders and the Elite Four
have. A party can grow or shrink from one to six Pokémon and change its
kind: all parties are then laid out anew through the game's own table of
trainer classes, and the new ROM is read back the way the game reads it
before anything is written.

Changes are kept until saved, with undo and redo. The editor keeps the
untouched ROM as a backup before its first save, asks before unsaved
changes are dropped, never silently overwrites a ROM that another program
changed, and opens a ROM it cannot write read-only. It draws the Pokémon
and the trainers as the game does, from the ROM itself, shows where the
player meets each trainer, every trainer of the game in one table with the
game's level curve, changes levels in bulk, and exports a patch (IPS or
BPS) to share instead of a ROM, and a party card as a picture.

Its command-line companion, corvelle-cli, dumps and checks the parties of a
ROM, edits them from scripts, exports the whole game's parties as JSON to
edit and apply again in one save, changes levels in bulk, draws the level
curve, party cards and the ROM's pictures, and makes and applies IPS and
BPS patches.

No game data comes with the package: you need a ROM image of your own.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${CORVELLE_HOMEPAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_STRIP)
  set(CPACK_CORVELLE_STRIP ${CMAKE_STRIP})
  set(CPACK_CORVELLE_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian-strip.cmake)
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CORVELLE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps (Debian's dpkg-dev) declares the libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The check with the game loads mGBA's library when it runs, so that no
# start pays for it: dpkg-shlibdeps cannot see it, and it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libmgba0.10)
if(TARGET corvelle)
  # Qt finds no display without a platform plugin, which libqt6gui6 only
  # recommends.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmgba0.10, qt6-qpa-plugins")
  # The window asks for Calibri; Carlito has the same metrics.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-crosextra-carlito)
endif()
include(CPack)
