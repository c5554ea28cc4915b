# Run at install time: writes the desktop entry with the launcher's absolute path under the
# prefix being installed to (which `cmake --install --prefix` may change after configuring).
# In: VELMORA_DESKTOP_IN, VELMORA_DESKTOP_OUT, VELMORA_BINDIR, and CMAKE_INSTALL_PREFIX.
set(launcher "${CMAKE_INSTALL_PREFIX}/${VELMORA_BINDIR}/velmora")
# Exec= would need quoting rules for these; a prefix with them gets a clear refusal instead.
if(launcher MATCHES "[ \t\"'`$\\\\%]")
  message(FATAL_ERROR "velmora: cannot write a desktop entry for the prefix '${CMAKE_INSTALL_PREFIX}': "
                      "it holds a space or a quoting character; choose a plain path")
endif()
file(READ "${VELMORA_DESKTOP_IN}" entry)
string(REPLACE "@VELMORA_LAUNCHER@" "${launcher}" entry "${entry}")
file(WRITE "${VELMORA_DESKTOP_OUT}" "${entry}")
