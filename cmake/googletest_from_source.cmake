# GoogleTest for a cross build, from Debian's sources in /usr/src/googletest built for the
# target: the host's libgtest-dev is built for the host. Its own warnings are not the project's,
# so they do not stop the build.
set(POROPE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the target")
if(NOT EXISTS ${POROPE_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${POROPE_GOOGLETEST_SOURCE} (Debian: googletest)")
endif()

function(porope_add_googletest)
  set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  add_subdirectory(${POROPE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()
porope_add_googletest()
