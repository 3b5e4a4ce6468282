# Finds GeographicLib's headers and library where CMake looks for any (the
# system's prefixes, CMAKE_PREFIX_PATH, GeographicLib_ROOT), and makes the
# imported target GeographicLib::GeographicLib. Sets GeographicLib_FOUND,
# GeographicLib_INCLUDE_DIRS and GeographicLib_LIBRARIES, as the find module
# that Debian ships outside CMake's search path does. Used by tolvek's build
# and installed beside its package file.

find_path(GeographicLib_INCLUDE_DIR GeographicLib/Geocentric.hpp)
# libGeographicLib; before version 2, libGeographic.
find_library(GeographicLib_LIBRARY NAMES GeographicLib Geographic)
mark_as_advanced(GeographicLib_INCLUDE_DIR GeographicLib_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GeographicLib
  REQUIRED_VARS GeographicLib_LIBRARY GeographicLib_INCLUDE_DIR)

if(GeographicLib_FOUND)
  set(GeographicLib_INCLUDE_DIRS ${GeographicLib_INCLUDE_DIR})
  set(GeographicLib_LIBRARIES ${GeographicLib_LIBRARY})
  if(NOT TARGET GeographicLib::GeographicLib)
    add_library(GeographicLib::GeographicLib UNKNOWN IMPORTED)
    set_target_properties(GeographicLib::GeographicLib PROPERTIES
      IMPORTED_LOCATION "${GeographicLib_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${GeographicLib_INCLUDE_DIR}")
  endif()
endif()
