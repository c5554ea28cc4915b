# SPDX-License-Identifier: MIT
# Where an installed Velmora keeps what (relative to the prefix), for the install rules and for
# the programs, which find their data folder from their own place:
#   VELMORA_DATA_DIR        share/velmora: the data folder
#   VELMORA_GAME_DIR        where the game goes: bin/, or games/ as Debian wants (policy 11.11)
#   VELMORA_DATA_FROM_BIN   the data folder seen from bin/, where the tools are, and from the game's
include(GNUInstallDirs)
set(VELMORA_GAME_DIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the game is installed, relative to the prefix (bin, or games beside it)")
set(VELMORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velmora)
file(RELATIVE_PATH VELMORA_DATA_FROM_BIN /p/${CMAKE_INSTALL_BINDIR} /p/${VELMORA_DATA_DIR})
#   VELMORA_LOCALE_FROM_BIN the translations (share/locale) seen from bin/
file(RELATIVE_PATH VELMORA_LOCALE_FROM_BIN /p/${CMAKE_INSTALL_BINDIR} /p/${CMAKE_INSTALL_LOCALEDIR})
# A program run from the build tree finds the source tree's data folder and the build tree's
# translations. A package turns that off, so that no build path is written into its programs
# (and the same source gives the same bytes wherever it is built).
option(VELMORA_BUILD_TREE_PATHS "Let the programs of the build tree find its data and translations" ON)
set(VELMORA_BUILD_TREE "")
set(VELMORA_SOURCE_DATA "")
set(VELMORA_BUILD_LOCALEDIR "")
if(VELMORA_BUILD_TREE_PATHS)
  set(VELMORA_BUILD_TREE ${PROJECT_BINARY_DIR})
  set(VELMORA_SOURCE_DATA ${PROJECT_SOURCE_DIR}/data)
  set(VELMORA_BUILD_LOCALEDIR ${PROJECT_BINARY_DIR}/locale)
endif()
# The game and the tools share the code that finds these, so both folders must see them alike.
file(RELATIVE_PATH data_from_game /p/${VELMORA_GAME_DIR} /p/${VELMORA_DATA_DIR})
if(NOT data_from_game STREQUAL VELMORA_DATA_FROM_BIN)
  message(FATAL_ERROR "velmora: VELMORA_GAME_DIR (${VELMORA_GAME_DIR}) must lie beside "
                      "${CMAKE_INSTALL_BINDIR}, at the same depth, as games/ does")
endif()
