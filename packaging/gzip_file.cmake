# Compresses a file as Debian wants files in a package compressed: gzip at
# its best, without the file's name and time, so that every build gives the
# same bytes.
#
#   cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P gzip_file.cmake
find_program(gzip gzip REQUIRED)
execute_process(COMMAND ${gzip} -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
