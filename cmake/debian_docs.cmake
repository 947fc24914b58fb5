# What Debian wants in /usr/share/doc/<package> of each package: the copyright file in the
# machine-readable format, its licence text taken from LICENSE, and a Debian changelog,
# gzip -9n (no name, no time stamp), dated from SOURCE_DATE_EPOCH when that is set. They are
# for the packages: a plain `cmake --install` leaves them out (EXCLUDE_FROM_ALL).

file(READ LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${licence}")
set(POROPE_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" permission_start)
string(SUBSTRING "${licence}" ${permission_start} -1 permission)
# A field's continuation lines start with a space, and a blank line is written " .".
string(STRIP "${permission}" permission)
string(REPLACE "\n\n" "\n.\n" permission "${permission}")
string(REPLACE "\n" "\n " POROPE_LICENSE_TEXT " ${permission}")
configure_file(packaging/copyright.in debian/copyright @ONLY)

string(TIMESTAMP POROPE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.in debian/changelog @ONLY)
execute_process(COMMAND gzip -9nkf changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/debian COMMAND_ERROR_IS_FATAL ANY)

set(debian_docs ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${debian_docs} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${POROPE_RUNTIME_PACKAGE}
  COMPONENT runtime EXCLUDE_FROM_ALL)
install(FILES ${debian_docs} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${POROPE_DEVELOPMENT_PACKAGE}
  COMPONENT development EXCLUDE_FROM_ALL)
