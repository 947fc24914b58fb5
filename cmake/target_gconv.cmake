# The C library's iconv(3) loads its converters (gconv modules) at run time, and the cross
# sysroot has none: the tests that convert with iconv under the emulator take them from Debian's
# libc6 package of the target's architecture, fetched with apt-get into the build tree (its own
# package lists there, so the system's apt setup is left as it is). POROPE_TARGET_GCONV_PATH
# names a directory of them instead, for a machine without the network.
set(POROPE_TARGET_GCONV_PATH "" CACHE PATH "The target's gconv modules, for iconv in the tests")

function(porope_fetch_target_gconv architecture gconv_subdir)
  set(work ${CMAKE_BINARY_DIR}/target-libc)
  set(gconv ${work}/root/usr/lib/${gconv_subdir}/gconv)
  if(EXISTS ${gconv}/gconv-modules)
    set(POROPE_TARGET_GCONV_PATH ${gconv} CACHE PATH "" FORCE)
    return()
  endif()
  message(STATUS "Fetching libc6:${architecture} for its gconv modules")
  file(MAKE_DIRECTORY ${work}/lists/partial ${work}/cache/archives/partial ${work}/deb)
  set(apt apt-get -q -o APT::Architecture=${architecture} -o APT::Architectures::=${architecture}
    -o Dir::State::Lists=${work}/lists -o Dir::Cache=${work}/cache -o APT::Sandbox::User=root)
  execute_process(COMMAND ${apt} update OUTPUT_QUIET RESULT_VARIABLE updated)
  if(updated EQUAL 0)
    execute_process(COMMAND ${apt} download libc6:${architecture} WORKING_DIRECTORY ${work}/deb
      OUTPUT_QUIET RESULT_VARIABLE downloaded)
  endif()
  file(GLOB debs ${work}/deb/libc6_*_${architecture}.deb)
  if(NOT debs)
    message(FATAL_ERROR "could not fetch libc6:${architecture} with apt-get for the gconv modules "
      "that the tests' iconv needs under the emulator; set POROPE_TARGET_GCONV_PATH to a directory "
      "of them")
  endif()
  list(GET debs 0 deb)
  execute_process(COMMAND dpkg-deb -x ${deb} ${work}/root COMMAND_ERROR_IS_FATAL ANY)
  if(NOT EXISTS ${gconv}/gconv-modules)
    message(FATAL_ERROR "${deb} holds no gconv modules in ${gconv}")
  endif()
  set(POROPE_TARGET_GCONV_PATH ${gconv} CACHE PATH "" FORCE)
endfunction()

if(NOT POROPE_TARGET_GCONV_PATH)
  if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    message(FATAL_ERROR "no Debian architecture known for ${CMAKE_SYSTEM_PROCESSOR}; set "
      "POROPE_TARGET_GCONV_PATH")
  endif()
  porope_fetch_target_gconv(arm64 aarch64-linux-gnu)
endif()

# Every program the tests run under the emulator finds the modules, and so does the target's
# porope that the process tests start through the emulator (QEMU_LD_PREFIX is its -L).
set(CMAKE_CROSSCOMPILING_EMULATOR env GCONV_PATH=${POROPE_TARGET_GCONV_PATH}
  QEMU_LD_PREFIX=${CMAKE_FIND_ROOT_PATH} ${CMAKE_CROSSCOMPILING_EMULATOR})
