# Run by CPack on its staging tree before packing: Debian ships man pages as gzip -9n, without
# a name or time stamp in the header, so that the same page gives the same bytes.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER files INCLUDE REGEX "/share/man/man[1-9]/[^/]+\\.[1-9]$")
foreach(page IN LISTS files)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT files)
  message(FATAL_ERROR "no man page found under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
