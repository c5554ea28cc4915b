# SPDX-License-Identifier: MIT
# Install rules: `cmake --install BUILD --prefix PREFIX` lays out
#   bin/velmora                        the game, which finds its data folder from its own place
#                                      (games/velmora with VELMORA_GAME_DIR=games, as in Debian)
#   bin/velmora-drive, -midi, -check, -assetgen   the command-line tools
#   LIBDIR/velmora/libvelmora-engine.so   the engine they share, with VELMORA_SHARED_ENGINE
#   share/velmora/files/               the data folder: the sound effects and the title music
#   share/applications/ID.desktop      the menu entry (ID: VELMORA_APPSTREAM_ID)
#   share/icons/hicolor/{scalable,128x128,256x256}/apps/velmora.{svg,png}   its icon
#   share/man/man6/velmora.6.gz, share/man/man1/velmora-*.1.gz   the manual pages
#   share/metainfo/ID.metainfo.xml     the AppStream metadata
# (The layout itself is in cmake/layout.cmake.)
set(VELMORA_DIST_OUT ${PROJECT_BINARY_DIR}/dist)

install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_GAME_DIR})
foreach(tool velmora-drive velmora-midi velmora-check velmora-assetgen)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/files/ DESTINATION ${VELMORA_DATA_DIR}/files)

# The desktop entry names the game by its absolute path, which is known only at install
# time (--prefix may differ from the configured prefix).
install(CODE "
  set(VELMORA_DESKTOP_IN \"${PROJECT_SOURCE_DIR}/dist/velmora.desktop.in\")
  set(VELMORA_DESKTOP_OUT \"${VELMORA_DIST_OUT}/${VELMORA_APPSTREAM_ID}.desktop\")
  set(VELMORA_GAME \"\${CMAKE_INSTALL_PREFIX}/${VELMORA_GAME_DIR}/velmora\")
  include(\"${PROJECT_SOURCE_DIR}/dist/desktop_entry.cmake\")")
install(FILES ${VELMORA_DIST_OUT}/${VELMORA_APPSTREAM_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The menu icon, drawn by velmora-assetgen (dist/icons/): scalable, and at two sizes for the
# desktops that want pixels.
install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/velmora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/velmora_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME velmora.png)
endforeach()

# The manual pages, made from the programs' option tables (cli/programs/) and compressed as
# Debian wants them (gzip -9n: no name, no time stamp, so the same build gives the same bytes).
add_executable(velmora-manpages ${PROJECT_SOURCE_DIR}/dist/manual_pages.cpp)
target_link_libraries(velmora-manpages PRIVATE velmora_cli)
set(VELMORA_MAN_OUT ${PROJECT_BINARY_DIR}/man)
set(VELMORA_MAN_PAGES velmora.6 velmora-drive.1 velmora-midi.1 velmora-check.1 velmora-assetgen.1)
set(pages)
set(compressed)
foreach(page IN LISTS VELMORA_MAN_PAGES)
  list(APPEND pages ${VELMORA_MAN_OUT}/${page})
  list(APPEND compressed ${VELMORA_MAN_OUT}/${page}.gz)
endforeach()
add_custom_command(
  OUTPUT ${pages} ${compressed}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_MAN_OUT}
  COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=C.UTF-8 $<TARGET_FILE:velmora-manpages> ${VELMORA_MAN_OUT}
  COMMAND gzip -9nkf ${pages}
  DEPENDS velmora-manpages
  COMMENT "Writing the manual pages")
add_custom_target(velmora-man ALL DEPENDS ${pages} ${compressed})
foreach(page IN LISTS VELMORA_MAN_PAGES)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${VELMORA_MAN_OUT}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The AppStream metadata, with the identity, version and release date of CMakeLists.txt.
set(VELMORA_METAINFO ${VELMORA_DIST_OUT}/${VELMORA_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/dist/velmora.metainfo.xml.in ${VELMORA_METAINFO} @ONLY)
install(FILES ${VELMORA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
