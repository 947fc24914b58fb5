# The process tests once more, against porope.exe of the windows preset, run under Wine with
# the expectations of Windows text mode. They carry the label "windows".
find_program(POROPE_WINE NAMES wine64 PATHS /usr/lib/wine REQUIRED)
set(wine_prefix "${CMAKE_CURRENT_BINARY_DIR}/wineprefix")

add_executable(wine_process_tests process_test.cpp utf8_process_test.cpp
  custom_ending_process_test.cpp style_process_test.cpp iconv_text.cpp process_runner.cpp
  test_bytes.cpp)
target_link_libraries(wine_process_tests PRIVATE GTest::gtest_main)
target_compile_definitions(wine_process_tests PRIVATE
  POROPE_EXE="${POROPE_WINDOWS_EXE}"
  POROPE_LAUNCHER="${POROPE_WINE}"
  POROPE_TARGET_WINDOWS
  POROPE_WINEPREFIX="${wine_prefix}"
  POROPE_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")

# Wine's first start fills the fresh prefix, which takes a while; it is done once, before the
# tests that share the prefix.
add_test(NAME wine_prefix
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${wine_prefix} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${POROPE_WINE} ${POROPE_WINDOWS_EXE} -h)
set_tests_properties(wine_prefix PROPERTIES LABELS windows FIXTURES_SETUP wine_prefix)

gtest_discover_tests(wine_process_tests TEST_PREFIX "wine."
  PROPERTIES LABELS windows FIXTURES_REQUIRED wine_prefix)
