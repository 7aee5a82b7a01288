# veltrane_room_library(TARGET NAME): TARGET, a MODULE library, becomes the
# program's library NAME ("window", "schedule"): NAME.so in the program's
# library folder, in the build tree as installed. It exports its plugin's
# entry points alone; the static libraries linked into it (its room, calc)
# stay hidden inside, so that the program and each library keep their own
# copy of calc apart.
function(veltrane_room_library target name)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${VELTRANE_LIBRARY_BUILD_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    AUTOMOC ON)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    target_link_options(${target} PRIVATE LINKER:--exclude-libs,ALL)
  endif()
endfunction()
