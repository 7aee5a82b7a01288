# How the program's own libraries are built. All of them are in one folder,
# the program's library folder (VELTRANE_LIBRARY_BUILD_DIR in the build tree,
# VELTRANE_LIBRARY_DIR installed), and find each other there through an RPATH
# relative to themselves, so that a copied or installed tree works as built.

# veltrane_shared_room(TARGET NAME): TARGET, a SHARED library of a room that
# the program, the window's library and the schedule's share, becomes
# libNAME.so in the program's library folder. Its calls to itself bind
# inside it, as they did when it was linked into each user.
function(veltrane_shared_room target name)
  if(NOT VELTRANE_SHARED_ROOM_TYPE STREQUAL "SHARED")
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${VELTRANE_LIBRARY_BUILD_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${VELTRANE_LIBRARY_BUILD_DIR}
    WINDOWS_EXPORT_ALL_SYMBOLS ON)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
  endif()
endfunction()

# veltrane_room_library(TARGET NAME): TARGET, a MODULE library, becomes the
# program's library NAME ("window", "schedule"): NAME.so in the program's
# library folder. It exports its plugin's entry points alone: the room's own
# static library linked into it stays hidden inside. The shared rooms it
# links are found beside it.
function(veltrane_room_library target name)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${VELTRANE_LIBRARY_BUILD_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON
    AUTOMOC ON)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    target_link_options(${target} PRIVATE LINKER:--exclude-libs,ALL)
  endif()
endfunction()

# veltrane_program_finds_rooms(TARGET): the program TARGET finds the shared
# rooms in its library folder, from its own folder.
function(veltrane_program_finds_rooms target)
  set_target_properties(${target} PROPERTIES
    INSTALL_RPATH "$ORIGIN/${VELTRANE_LIBRARY_FOLDER_FROM_PROGRAM}"
    BUILD_WITH_INSTALL_RPATH ON)
endfunction()
