# Where an installed Velmora keeps what (relative to the prefix), for the install rules and for
# the programs, which find their data folder from their own place:
#   VELMORA_GAME_DIR   libexec/velmora: the game itself
#   VELMORA_DATA_DIR   share/velmora: its data folder
#   VELMORA_DATA_FROM_GAME, VELMORA_DATA_FROM_BIN: the data folder seen from the game's folder
#   and from bin/
include(GNUInstallDirs)
set(VELMORA_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velmora)
set(VELMORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velmora)
file(RELATIVE_PATH VELMORA_DATA_FROM_GAME /p/${VELMORA_GAME_DIR} /p/${VELMORA_DATA_DIR})
file(RELATIVE_PATH VELMORA_DATA_FROM_BIN /p/${CMAKE_INSTALL_BINDIR} /p/${VELMORA_DATA_DIR})
