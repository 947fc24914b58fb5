
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/base34b/src/src/frontend/file_streams.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/file_streams.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/file_streams.cpp.o.d"
  "/tmp/base34b/src/src/frontend/help_screen.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/help_screen.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/help_screen.cpp.o.d"
  "/tmp/base34b/src/src/frontend/interrupt_cleanup_posix.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/interrupt_cleanup_posix.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/interrupt_cleanup_posix.cpp.o.d"
  "/tmp/base34b/src/src/frontend/line_format.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/line_format.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/line_format.cpp.o.d"
  "/tmp/base34b/src/src/frontend/messages.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/messages.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/messages.cpp.o.d"
  "/tmp/base34b/src/src/frontend/options.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/options.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/options.cpp.o.d"
  "/tmp/base34b/src/src/frontend/output_file.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/output_file.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/output_file.cpp.o.d"
  "/tmp/base34b/src/src/frontend/replacement_file_posix.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/replacement_file_posix.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/replacement_file_posix.cpp.o.d"
  "/tmp/base34b/src/src/frontend/run.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/run.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/run.cpp.o.d"
  "/tmp/base34b/src/src/frontend/style_file.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/style_file.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/style_file.cpp.o.d"
  "/tmp/base34b/src/src/frontend/utf16_text.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/utf16_text.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/utf16_text.cpp.o.d"
  "/tmp/base34b/src/src/frontend/wide_command_line_posix.cpp" "CMakeFiles/porope_frontend.dir/src/frontend/wide_command_line_posix.cpp.o" "gcc" "CMakeFiles/porope_frontend.dir/src/frontend/wide_command_line_posix.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bgb/CMakeFiles/porope_converter.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
