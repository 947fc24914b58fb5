
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/base34b/src/src/frontend/main.cpp" "CMakeFiles/porope.dir/src/frontend/main.cpp.o" "gcc" "CMakeFiles/porope.dir/src/frontend/main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bgb/CMakeFiles/porope_frontend.dir/DependInfo.cmake"
  "/work/main/bgb/CMakeFiles/porope_converter.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
