# Run by CPack on its staging tree before packing: Debian ships man pages as gzip -9n, without
# a name or time stamp in the header, so that the same page gives the same bytes.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT pages)
  message(FATAL_ERROR "no man page found under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
