# SPDX-License-Identifier: MIT
# The engine: every library of the game and its tools. By default the programs link its static
# libraries, each taking the parts it uses. With VELMORA_SHARED_ENGINE (the Debian package, see
# debian/rules) the same libraries are put whole into one private shared library,
#   LIBDIR/velmora/libvelmora-engine.so
# which the game and the four tools load (RUNPATH $ORIGIN/../LIBDIR/velmora, so an installed
# tree may still be moved) instead of carrying a copy each.
option(VELMORA_SHARED_ENGINE
       "Build the engine as one private shared library that the game and its tools share" OFF)
set(VELMORA_ENGINE_LIBS velmora_cli velmora_resources velmora_platform velmora_midi velmora_game
    velmora_gui velmora_story velmora_check velmora_midi_commands)
if(VELMORA_SHARED_ENGINE)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)  # the static libraries go into a shared one
endif()

# Links a program of the game with the engine libraries it names.
function(velmora_program target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(VELMORA_SHARED_ENGINE)
    # The shared engine comes first on the link line: it defines every symbol of the static
    # libraries after it, so the linker takes nothing from them, and they give only their
    # include folders and their own dependencies.
    get_target_property(libs ${target} LINK_LIBRARIES)
    set_property(TARGET ${target} PROPERTY LINK_LIBRARIES velmora_engine ${libs})
    # Linked with the installed RUNPATH from the start: CMake would otherwise link the build
    # folder's path and overwrite it at install, leaving its length in the program, which a
    # build in another folder would not give byte for byte. (None of these programs runs during
    # the build.)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/velmora"
                                               BUILD_WITH_INSTALL_RPATH ON)
    # What the engine needs it loads itself: the program names only what it calls directly.
    target_link_options(${target} PRIVATE LINKER:--as-needed)
  endif()
endfunction()

# Made once every library is known (called at the end of the top-level CMakeLists.txt).
function(velmora_engine)
  if(NOT VELMORA_SHARED_ENGINE)
    return()
  endif()
  # The library is its archives; a target needs one source of its own.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/engine/engine.cpp CONTENT "// The engine is its libraries.\n")
  add_library(velmora_engine SHARED ${PROJECT_BINARY_DIR}/engine/engine.cpp)
  set_target_properties(velmora_engine PROPERTIES OUTPUT_NAME velmora-engine)
  # Every object of every library goes in (the programs may use any of them); the libraries
  # are linked as well for their own dependencies. (One option: CMake drops repeated ones.)
  set(archives)
  foreach(lib IN LISTS VELMORA_ENGINE_LIBS)
    string(APPEND archives ",$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_options(velmora_engine PRIVATE "LINKER:--whole-archive${archives},--no-whole-archive")
  target_link_libraries(velmora_engine PRIVATE ${VELMORA_ENGINE_LIBS})
  target_link_options(velmora_engine PRIVATE -Wl,--no-undefined)
  install(TARGETS velmora_engine LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velmora)
endfunction()
