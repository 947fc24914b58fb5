# `cpack -G DEB` in the build directory makes porope_<version>_<arch>.deb from the runtime
# component: the command, its man page (gzipped on the way in) and its bash completion.
set(CPACK_PACKAGE_NAME porope)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "porope developers")
set(CPACK_PACKAGE_CONTACT "porope developers <porope@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian wants the long description in lines of less than 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "porope is a console text filter for Japanese text in Shift_JIS (code page"
  "932). It cuts the text at the five sentence-ending marks, strips the chain"
  "of sentence-final particles and polite endings in front of each mark, and"
  "puts a cat-like ending (nya, nyan, mya and five more, in hiragana or"
  "katakana) in their place."
  ""
  "It works on bytes like cat: nothing is decoded, no locale is consulted,"
  "and every byte that is not part of a stripped ending comes out unchanged.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};porope;runtime;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/compress_man_pages.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
