# `cpack -G DEB` in the build directory makes two packages from the install components:
# porope_<version>_<arch>.deb (runtime: the command, its man page, gzipped on the way in, and
# its shell completions) and libporope-dev_<version>_<arch>.deb (development: the header, the
# static library, the CMake package and porope.pc). Both come from one source, porope.
set(POROPE_RUNTIME_PACKAGE porope)
set(POROPE_DEVELOPMENT_PACKAGE libporope-dev)
set(POROPE_MAINTAINER "porope developers <porope@example.org>")
include(${CMAKE_CURRENT_LIST_DIR}/debian_docs.cmake)

set(CPACK_PACKAGE_NAME porope)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "porope developers")
set(CPACK_PACKAGE_CONTACT "${POROPE_MAINTAINER}")
# CPack would put the summary in front of both descriptions; each has a synopsis of its own.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# Debian wants the synopsis first, then a long description in lines of less than 80 characters.
string(JOIN "\n" CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "${PROJECT_DESCRIPTION}"
  "porope is a console text filter for Japanese text in Shift_JIS (code page"
  "932), or in UTF-8 with -u. It cuts the text at the five sentence-ending"
  "marks, strips the chain of sentence-final particles and polite endings in"
  "front of each mark, and puts a cat-like ending (nya, nyan, mya and five"
  "more, in hiragana or katakana) in their place."
  ""
  "It works like cat: no locale is consulted, and every byte that is not part"
  "of a stripped ending comes out unchanged.")
string(JOIN "\n" CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "Cat-like sentence endings for Japanese text - development files"
  "The converter of porope as a C++ library: it turns the chain of sentence"
  "endings in front of each sentence-ending mark of a Japanese text, in"
  "Shift_JIS or UTF-8, into a cat-like ending, byte for byte as the porope"
  "command does, from a string in memory or from stream to stream."
  ""
  "This package holds the header porope/porope.hpp (C++17 or later), the"
  "static library, the CMake package for find_package(porope) and porope.pc"
  "for pkg-config.")

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
# Installed into /usr with DESTDIR set to the staging directory, so that porope.pc, written
# while installing, names /usr (without DESTDIR the prefix would be the staging directory).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/compress_man_pages.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${POROPE_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${POROPE_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SOURCE porope)

include(CPack)
