# The Debian package: `cpack -G DEB` in the build tree makes velmora_VERSION_ARCH.deb from the
# install rules (cmake/install.cmake) under /usr, with its dependencies found by dpkg-shlibdeps
# from the libraries the programs link, and the data packages it needs at run time: the
# Japanese font the game draws its text with and a General MIDI SoundFont for its synthesizer.
# tests/e2e/package.sh builds it, runs lintian and plays the installed game.

# What Debian wants in /usr/share/doc/velmora: the copyright and, compressed, the changelog.
set(VELMORA_DOC_OUT ${PROJECT_BINARY_DIR}/dist/doc)
configure_file(${PROJECT_SOURCE_DIR}/dist/debian/copyright.in ${VELMORA_DOC_OUT}/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${VELMORA_RELEASE_DATE}"
                OUTPUT_VARIABLE VELMORA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/dist/debian/changelog.in ${VELMORA_DOC_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${VELMORA_DOC_OUT}/changelog.gz
  COMMAND gzip -9nkf ${VELMORA_DOC_OUT}/changelog
  DEPENDS ${VELMORA_DOC_OUT}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(velmora-changelog ALL DEPENDS ${VELMORA_DOC_OUT}/changelog.gz)
install(FILES ${VELMORA_DOC_OUT}/copyright ${VELMORA_DOC_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Japanese adventure game: a visual novel with exploration")
# The extended description, below the summary: paragraphs as Debian writes them (cpack
# indents every line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velmora is a journey through sand, memory and a book. After a title
sequence with music, the story is told in chapters of narration; between
them the player explores places, talks to the people met there and reads
what the places hold. The text is in Japanese.
.
The package also holds the game's tools: velmora-drive plays the game
without a window from commands on standard input, velmora-check checks
changed scripts and proves that the story can still be finished (and draws
it with Graphviz), velmora-midi plays, dumps and renders MIDI files with
the game's own sequencer, and velmora-assetgen draws the game's pictures
and writes its sounds.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic | fonts-japanese-gothic, timgm6mb-soundfont | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS graphviz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/dist/debian/games_layout.cmake)
set(CPACK_VELMORA_APPSTREAM_ID ${VELMORA_APPSTREAM_ID})  # for the script above
include(CPack)
