# Install rules: `cmake --install BUILD --prefix PREFIX` lays out
#   bin/velmora                        the game, which finds its data folder from its own place
#   bin/velmora-drive, -midi, -check, -assetgen   the command-line tools
#   share/velmora/files/               the data folder: the sound effects and the title music
#   share/applications/ID.desktop, share/icons/hicolor/64x64/apps/velmora.png
#   share/man/man6/velmora.6.gz, share/man/man1/velmora-*.1.gz   the manual pages
#   share/metainfo/ID.metainfo.xml     the AppStream metadata (ID: VELMORA_APPSTREAM_ID)
# (The layout itself is in cmake/layout.cmake.)
set(VELMORA_DIST_OUT ${PROJECT_BINARY_DIR}/dist)

foreach(tool velmora velmora-drive velmora-midi velmora-check velmora-assetgen)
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
  set(VELMORA_GAME \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmora\")
  include(\"${PROJECT_SOURCE_DIR}/dist/desktop_entry.cmake\")")
install(FILES ${VELMORA_DIST_OUT}/${VELMORA_APPSTREAM_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The menu icon, converted from the program icon at build time.
add_executable(velmora-iconpng ${PROJECT_SOURCE_DIR}/dist/icon_png.cpp)
target_link_libraries(velmora-iconpng PRIVATE velmora_platform)
add_custom_command(
  OUTPUT ${VELMORA_DIST_OUT}/velmora.png
  COMMAND velmora-iconpng ${PROJECT_SOURCE_DIR}/resources/icon/MAINICON.bmp ${VELMORA_DIST_OUT}/velmora.png
  DEPENDS velmora-iconpng ${PROJECT_SOURCE_DIR}/resources/icon/MAINICON.bmp
  COMMENT "Converting the program icon to PNG")
add_custom_target(velmora-icon ALL DEPENDS ${VELMORA_DIST_OUT}/velmora.png)
install(FILES ${VELMORA_DIST_OUT}/velmora.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)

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
