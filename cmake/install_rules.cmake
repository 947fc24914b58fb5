# What `cmake --install` puts where. The runtime component is the command with its man pages,
# shell completions and example styles; the development component is the library, its header, the CMake package
# that find_package(porope CONFIG) reads and the pkg-config file porope.pc.

# On a multiarch system (Debian and its derivatives) the library goes where the system's own
# go, lib/<triplet>, as the Debian package needs it; -DCMAKE_INSTALL_LIBDIR=lib gives plain lib.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

string(TIMESTAMP POROPE_MAN_DATE "%Y-%m-%d" UTC)  # follows SOURCE_DATE_EPOCH when it is set
configure_file(doc/porope.1.in porope.1 @ONLY)
configure_file(doc/porope-style.5.in porope-style.5 @ONLY)

install(TARGETS porope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/porope.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/porope-style.5
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man5 COMPONENT runtime)
# The styles that come with porope, as examples of the format (porope-style(5)).
install(FILES ${POROPE_STYLE_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT runtime)
install(FILES completion/porope.bash RENAME porope
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT runtime)
install(FILES completion/_porope
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT runtime)
install(FILES completion/porope.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT runtime)

set(POROPE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/porope)
install(TARGETS porope_converter EXPORT porope_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT porope_targets NAMESPACE porope:: FILE poropeTargets.cmake
  DESTINATION ${POROPE_CMAKE_DIR} COMPONENT development)
configure_package_config_file(cmake/poropeConfig.cmake.in poropeConfig.cmake
  INSTALL_DESTINATION ${POROPE_CMAKE_DIR})
write_basic_package_version_file(poropeConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/poropeConfig.cmake ${PROJECT_BINARY_DIR}/poropeConfigVersion.cmake
  DESTINATION ${POROPE_CMAKE_DIR} COMPONENT development)

# porope.pc names the prefix itself, so it is written when installing, for the prefix installed
# into (`--prefix`, or /usr in the Debian package), and not when configuring.
set(POROPE_PC_PREFIX "@POROPE_PC_PREFIX@")  # kept for the second pass
configure_file(cmake/porope.pc.in porope.pc.in @ONLY)
install(CODE "set(POROPE_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/porope.pc.in\" \"${PROJECT_BINARY_DIR}/porope.pc\" @ONLY)"
  COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/porope.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
