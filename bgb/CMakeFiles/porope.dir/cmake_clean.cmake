file(REMOVE_RECURSE
  "CMakeFiles/porope.dir/src/frontend/main.cpp.o"
  "CMakeFiles/porope.dir/src/frontend/main.cpp.o.d"
  "porope"
  "porope.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/porope.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
