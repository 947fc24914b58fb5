# The help screen shows the build date as the compiler's __DATE__ stamp ("Nov  4 2001").
# When SOURCE_DATE_EPOCH is set the stamp is taken from it, so that a release build is
# reproducible with any compiler (not all of them honour the variable for __DATE__).
set(POROPE_BUILD_DATE_DEFINITION "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP _month "%b" UTC)
  string(TIMESTAMP _day "%d" UTC)
  string(TIMESTAMP _year "%Y" UTC)
  string(REGEX REPLACE "^0" " " _day "${_day}")
  set(POROPE_BUILD_DATE_DEFINITION "POROPE_BUILD_DATE=\"${_month} ${_day} ${_year}\"")
  message(STATUS "Build date from SOURCE_DATE_EPOCH: ${_month} ${_day} ${_year}")
endif()
