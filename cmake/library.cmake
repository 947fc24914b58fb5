# The converter library is also what other programs link: porope::porope, with the public
# header porope/porope.hpp. Its internal headers stay in src/ and are not installed.
target_sources(porope_converter
  PRIVATE src/converter/library_api.cpp src/converter/custom_ending.cpp src/converter/large_pages.cpp
  PUBLIC FILE_SET HEADERS BASE_DIRS include FILES include/porope/porope.hpp)
# The public header asks for no more than C++17 of a program that includes it.
target_compile_features(porope_converter INTERFACE cxx_std_17)
set_target_properties(porope_converter PROPERTIES OUTPUT_NAME porope EXPORT_NAME porope)
add_library(porope::porope ALIAS porope_converter)
