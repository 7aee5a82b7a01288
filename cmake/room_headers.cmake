# Each room's edge, kept by the build: a room's target includes its own
# headers as "ROOM/x.h" and gives what links it only the room's public ones,
# so that an include of another room's header that is not public fails the
# build ("No such file"). Each sees its own folder and the public headers of
# what it links through folders of links in the build tree; the tests, the
# benchmarks and the fuzzers, which reach into the rooms they test, see the
# whole source tree.
#
# veltrane_room_headers(TARGET ROOM [PUBLIC HEADER...]): TARGET is ROOM's
# ("calc", "window"); it sees ROOM's folder whole, and those that link it
# see the PUBLIC headers alone.
function(veltrane_room_headers target room)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC")
  set(base ${PROJECT_BINARY_DIR}/room_headers/${target})
  file(REMOVE_RECURSE ${base})
  file(MAKE_DIRECTORY ${base}/own ${base}/public/${room})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${base}/own/${room} SYMBOLIC)
  foreach(header IN LISTS arg_PUBLIC)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${room}/${header})
      message(FATAL_ERROR "${room}/${header}, public for ${target}, does not exist")
    endif()
    get_filename_component(folder ${base}/public/${room}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room}/${header} ${base}/public/${room}/${header} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${base}/public)
  else()
    target_include_directories(${target} PRIVATE ${base}/own INTERFACE ${base}/public)
  endif()
endfunction()

# veltrane_room_sees_own(TARGET ROOM): TARGET, another target of ROOM's (its
# plugin, say), sees ROOM's folder whole, as ROOM's own target does.
function(veltrane_room_sees_own target room)
  set(base ${PROJECT_BINARY_DIR}/room_headers/own_of_${target})
  file(REMOVE_RECURSE ${base})
  file(MAKE_DIRECTORY ${base})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${base}/${room} SYMBOLIC)
  target_include_directories(${target} PRIVATE ${base})
endfunction()
