
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/bgb/generated/built_in_style_texts.cpp" "CMakeFiles/porope_converter.dir/generated/built_in_style_texts.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/generated/built_in_style_texts.cpp.o.d"
  "/tmp/base34b/src/src/converter/byte_io.cpp" "CMakeFiles/porope_converter.dir/src/converter/byte_io.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/byte_io.cpp.o.d"
  "/tmp/base34b/src/src/converter/custom_ending.cpp" "CMakeFiles/porope_converter.dir/src/converter/custom_ending.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/custom_ending.cpp.o.d"
  "/tmp/base34b/src/src/converter/edit_recorder.cpp" "CMakeFiles/porope_converter.dir/src/converter/edit_recorder.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/edit_recorder.cpp.o.d"
  "/tmp/base34b/src/src/converter/ending_rewriter.cpp" "CMakeFiles/porope_converter.dir/src/converter/ending_rewriter.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/ending_rewriter.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/kernel_choice.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/kernel_choice.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/kernel_choice.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/kernel_choice_x86.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/kernel_choice_x86.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/kernel_choice_x86.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/own_mark_scan_avx2.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/own_mark_scan_avx2.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/own_mark_scan_avx2.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/own_mark_scan_portable.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/own_mark_scan_portable.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/own_mark_scan_portable.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/shift_jis_length_avx2.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/shift_jis_length_avx2.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/shift_jis_length_avx2.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/shift_jis_length_by_character.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/shift_jis_length_by_character.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/shift_jis_length_by_character.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/shift_jis_length_portable.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/shift_jis_length_portable.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/shift_jis_length_portable.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/terminator_scan_avx2.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_avx2.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_avx2.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/terminator_scan_bytes.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_bytes.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_bytes.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/terminator_scan_sse2.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_sse2.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_sse2.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/terminator_scan_words.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_words.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/terminator_scan_words.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/utf8_mark_scan_avx2.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_avx2.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_avx2.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/utf8_mark_scan_bytes.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_bytes.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_bytes.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/utf8_mark_scan_sse2.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_sse2.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_sse2.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/utf8_mark_scan_words.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_words.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/utf8_mark_scan_words.cpp.o.d"
  "/tmp/base34b/src/src/converter/kernels/zero_search_avx2.cpp" "CMakeFiles/porope_converter.dir/src/converter/kernels/zero_search_avx2.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/kernels/zero_search_avx2.cpp.o.d"
  "/tmp/base34b/src/src/converter/large_pages.cpp" "CMakeFiles/porope_converter.dir/src/converter/large_pages.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/large_pages.cpp.o.d"
  "/tmp/base34b/src/src/converter/library_api.cpp" "CMakeFiles/porope_converter.dir/src/converter/library_api.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/library_api.cpp.o.d"
  "/tmp/base34b/src/src/converter/own_marks.cpp" "CMakeFiles/porope_converter.dir/src/converter/own_marks.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/own_marks.cpp.o.d"
  "/tmp/base34b/src/src/converter/rule_table.cpp" "CMakeFiles/porope_converter.dir/src/converter/rule_table.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/rule_table.cpp.o.d"
  "/tmp/base34b/src/src/converter/segment_converter.cpp" "CMakeFiles/porope_converter.dir/src/converter/segment_converter.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/segment_converter.cpp.o.d"
  "/tmp/base34b/src/src/converter/style/built_in_styles.cpp" "CMakeFiles/porope_converter.dir/src/converter/style/built_in_styles.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/style/built_in_styles.cpp.o.d"
  "/tmp/base34b/src/src/converter/style/style.cpp" "CMakeFiles/porope_converter.dir/src/converter/style/style.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/style/style.cpp.o.d"
  "/tmp/base34b/src/src/converter/style/style_compiler.cpp" "CMakeFiles/porope_converter.dir/src/converter/style/style_compiler.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/style/style_compiler.cpp.o.d"
  "/tmp/base34b/src/src/converter/style/style_parser.cpp" "CMakeFiles/porope_converter.dir/src/converter/style/style_parser.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/style/style_parser.cpp.o.d"
  "/tmp/base34b/src/src/converter/style/style_reasons.cpp" "CMakeFiles/porope_converter.dir/src/converter/style/style_reasons.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/style/style_reasons.cpp.o.d"
  "/tmp/base34b/src/src/converter/work_area.cpp" "CMakeFiles/porope_converter.dir/src/converter/work_area.cpp.o" "gcc" "CMakeFiles/porope_converter.dir/src/converter/work_area.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
