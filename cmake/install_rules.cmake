# What `cmake --install` puts where. The runtime component is the command with its man page and
# bash completion (and all the Debian package holds); the development component is the library,
# its header and the CMake package that find_package(porope CONFIG) reads.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

string(TIMESTAMP POROPE_MAN_DATE "%Y-%m-%d" UTC)  # follows SOURCE_DATE_EPOCH when it is set
configure_file(doc/porope.1.in porope.1 @ONLY)

install(TARGETS porope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/porope.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
install(FILES completion/porope.bash RENAME porope
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT runtime)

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
