# The manual page and the changelog, compressed as Debian installs them.
set(VELTRANE_MANPAGE_GZ ${CMAKE_CURRENT_BINARY_DIR}/veltrane.1.gz)
set(VELTRANE_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
foreach(pair "veltrane.1|${VELTRANE_MANPAGE_GZ}" "debian/changelog|${VELTRANE_CHANGELOG_GZ}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 input)
  list(GET pair 1 output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${input} -DOUTPUT=${output}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${input} ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
    COMMENT "Compressing ${input}"
    VERBATIM)
endforeach()
add_custom_target(veltrane_package_docs ALL DEPENDS ${VELTRANE_MANPAGE_GZ} ${VELTRANE_CHANGELOG_GZ})
