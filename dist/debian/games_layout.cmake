# Run by cpack on the staged tree before it packs it (CPACK_PRE_BUILD_SCRIPTS): Debian keeps the
# programs of games in /usr/games (policy 11.11), so the game moves there from /usr/bin and its
# menu entry follows. From there it finds its data folder as from bin/ (../share/velmora).
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/velmora" "${usr}/games/velmora")
set(VELMORA_DESKTOP_IN "${CMAKE_CURRENT_LIST_DIR}/../velmora.desktop.in")
set(VELMORA_DESKTOP_OUT "${usr}/share/applications/${CPACK_VELMORA_APPSTREAM_ID}.desktop")
set(VELMORA_GAME "${CPACK_PACKAGING_INSTALL_PREFIX}/games/velmora")
include("${CMAKE_CURRENT_LIST_DIR}/../desktop_entry.cmake")
