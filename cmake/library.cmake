# The library: libtolvek.so and libtolvek.a made from tolvek_objects (compiled
# once, in CMakeLists.txt), its public headers, a CMake package and a pkg-config
# file; and tolvek_core, the static library with the private headers of src/,
# for the programs and tests built here.

add_library(tolvek_shared SHARED $<TARGET_OBJECTS:tolvek_objects>)
add_library(tolvek_static STATIC $<TARGET_OBJECTS:tolvek_objects>)
# Objects with link-time bitcode are linked, and archived with gcc-ar, as such.
get_target_property(tolvek_lto tolvek_objects INTERPROCEDURAL_OPTIMIZATION)
foreach(library tolvek_shared tolvek_static)
  set_target_properties(${library} PROPERTIES OUTPUT_NAME tolvek)
  if(tolvek_lto)
    set_target_properties(${library} PROPERTIES INTERPROCEDURAL_OPTIMIZATION TRUE)
  endif()
  target_include_directories(${library} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${library} INTERFACE cxx_std_20)
endforeach()
set_target_properties(tolvek_shared PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
target_link_libraries(tolvek_shared PRIVATE GeographicLib::GeographicLib)
# Exported as link-only: the static library's users link GeographicLib too.
# Built here, it takes GeographicLib's static archive where the system has one
# (Debian's libgeographiclib-dev does), so that the programs run without
# libGeographicLib.so.
get_target_property(geographiclib_location GeographicLib::GeographicLib IMPORTED_LOCATION)
string(REGEX REPLACE "\\.so[.0-9]*$" ".a" geographiclib_archive "${geographiclib_location}")
if(NOT geographiclib_archive MATCHES "\\.a$" OR NOT EXISTS "${geographiclib_archive}")
  set(geographiclib_archive GeographicLib::GeographicLib)
endif()
target_link_libraries(tolvek_static PRIVATE
  "$<BUILD_INTERFACE:${geographiclib_archive}>$<INSTALL_INTERFACE:GeographicLib::GeographicLib>")
add_dependencies(programs tolvek_shared tolvek_static)

# A project that adds tolvek with add_subdirectory() links the same names as
# one that finds the installed package (tolvekConfig.cmake): tolvek::tolvek is
# the shared library, or the static one when tolvek_USE_STATIC_LIBS is true.
add_library(tolvek::tolvek_shared ALIAS tolvek_shared)
add_library(tolvek::tolvek_static ALIAS tolvek_static)
if(tolvek_USE_STATIC_LIBS)
  add_library(tolvek::tolvek ALIAS tolvek_static)
else()
  add_library(tolvek::tolvek ALIAS tolvek_shared)
endif()

# The programs, tests and benchmarks also include the private headers of src/
# and the generated ones.
add_library(tolvek_core INTERFACE)
target_include_directories(tolvek_core INTERFACE ${PROJECT_SOURCE_DIR}/src
                                                 ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(tolvek_core INTERFACE tolvek_static)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tolvek)
set(package_build_dir ${CMAKE_CURRENT_BINARY_DIR}/package)
install(TARGETS tolvek_shared tolvek_static EXPORT tolvekTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/tolvek DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_BINARY_DIR}/generated/tolvek/version.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tolvek)
install(EXPORT tolvekTargets NAMESPACE tolvek:: DESTINATION ${package_dir})

include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/tolvekConfig.cmake.in ${package_build_dir}/tolvekConfig.cmake
  INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${package_build_dir}/tolvekConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${package_build_dir}/tolvekConfig.cmake ${package_build_dir}/tolvekConfigVersion.cmake
  cmake/FindGeographicLib.cmake DESTINATION ${package_dir})

# The pkg-config file finds the headers and libraries from where it lies, so
# an installed tree may be moved (and installed with --prefix) as a whole.
file(RELATIVE_PATH TOLVEK_PC_INCLUDEDIR ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
  ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/tolvek.pc.in ${package_build_dir}/tolvek.pc @ONLY)
install(FILES ${package_build_dir}/tolvek.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
