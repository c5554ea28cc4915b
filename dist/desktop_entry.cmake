# SPDX-License-Identifier: MIT
# Writes the desktop entry with the game's absolute path, which is known only at install time
# (`cmake --install --prefix` may change the prefix after configuring, and the Debian package
# moves the game to /usr/games).
# In: VELMORA_DESKTOP_IN, VELMORA_DESKTOP_OUT, VELMORA_GAME (the installed game's path).
# Exec= would need quoting rules for these; a prefix with them gets a clear refusal instead.
if(VELMORA_GAME MATCHES "[ \t\"'`$\\\\%]")
  message(FATAL_ERROR "velmora: cannot write a desktop entry for the game at '${VELMORA_GAME}': "
                      "its path holds a space or a quoting character; choose a plain prefix")
endif()
configure_file("${VELMORA_DESKTOP_IN}" "${VELMORA_DESKTOP_OUT}" @ONLY)
