#----------------------------------------------------------------
# Generated CMake target import file for configuration "Release".
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "porope::porope" for configuration "Release"
set_property(TARGET porope::porope APPEND PROPERTY IMPORTED_CONFIGURATIONS RELEASE)
set_target_properties(porope::porope PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_RELEASE "CXX"
  IMPORTED_LOCATION_RELEASE "${_IMPORT_PREFIX}/lib/x86_64-linux-gnu/libporope.a"
  )

list(APPEND _cmake_import_check_targets porope::porope )
list(APPEND _cmake_import_check_files_for_porope::porope "${_IMPORT_PREFIX}/lib/x86_64-linux-gnu/libporope.a" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
