file(REMOVE_RECURSE
  "CMakeFiles/porope_frontend.dir/src/frontend/file_streams.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/file_streams.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/help_screen.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/help_screen.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/interrupt_cleanup_posix.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/interrupt_cleanup_posix.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/line_format.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/line_format.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/messages.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/messages.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/options.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/options.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/output_file.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/output_file.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/replacement_file_posix.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/replacement_file_posix.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/run.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/run.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/style_file.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/style_file.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/utf16_text.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/utf16_text.cpp.o.d"
  "CMakeFiles/porope_frontend.dir/src/frontend/wide_command_line_posix.cpp.o"
  "CMakeFiles/porope_frontend.dir/src/frontend/wide_command_line_posix.cpp.o.d"
  "libporope_frontend.a"
  "libporope_frontend.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/porope_frontend.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
