# Compiles and links with the flags Debian builds its packages with, as
# dpkg-buildflags gives them with every hardening feature on: stack
# protector, fortified functions, read-only relocations bound at start-up,
# position-independent executables, control-flow protection.
find_program(VELTRANE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(veltrane_debian_build_flag out name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${VELTRANE_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

veltrane_debian_build_flag(debian_cppflags CPPFLAGS)
veltrane_debian_build_flag(debian_cxxflags CXXFLAGS)
veltrane_debian_build_flag(debian_ldflags LDFLAGS)
string(APPEND CMAKE_CXX_FLAGS " ${debian_cppflags} ${debian_cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_ldflags}")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${debian_ldflags}")
message(STATUS "Debian build flags: ${debian_cppflags} ${debian_cxxflags}; linking: ${debian_ldflags}")
