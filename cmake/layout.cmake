# Where an installed Velmora keeps what (relative to the prefix), for the install rules and for
# the programs, which find their data folder from their own place:
#   VELMORA_DATA_DIR        share/velmora: the data folder
#   VELMORA_DATA_FROM_BIN   the data folder seen from bin/, where the game and the tools are
include(GNUInstallDirs)
set(VELMORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velmora)
file(RELATIVE_PATH VELMORA_DATA_FROM_BIN /p/${CMAKE_INSTALL_BINDIR} /p/${VELMORA_DATA_DIR})
#   VELMORA_LOCALE_FROM_BIN the translations (share/locale) seen from bin/
file(RELATIVE_PATH VELMORA_LOCALE_FROM_BIN /p/${CMAKE_INSTALL_BINDIR} /p/${CMAKE_INSTALL_LOCALEDIR})
