# Run by CPack on the files it is about to package: strips the program and
# its libraries as Debian's dh_strip does, dropping their symbols (for the
# libraries, those that nothing links to) and the .comment and .note
# sections, which nothing reads at run time.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(programs ${files})
list(FILTER programs INCLUDE REGEX "/bin/[^/]+$")
set(libraries ${files})
list(FILTER libraries INCLUDE REGEX "/lib/.*\\.so$")
if(NOT programs OR NOT libraries)
  message(FATAL_ERROR "No program or library to strip in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(library IN LISTS libraries)
  execute_process(
    COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note --strip-unneeded
            "${library}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
