# The installed library: libtolvek.so and libtolvek.a built from one set of
# position-independent objects, its public headers, a CMake package and a
# pkg-config file. The programs keep linking tolvek_core, whose objects are
# compiled for them alone and optimised across files; the library's own are
# compiled apart from those, so the programs run as fast as before.

# tolvek_core's sources (their per-file options come with them) and include
# directories.
get_target_property(tolvek_library_sources tolvek_core SOURCES)
add_library(tolvek_objects OBJECT ${tolvek_library_sources})
set_target_properties(tolvek_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tolvek_objects PRIVATE
  $<TARGET_PROPERTY:tolvek_core,INCLUDE_DIRECTORIES>)
# Nobody is meant to replace the library's functions with their own, so calls
# inside it may be inlined as in the programs.
target_compile_options(tolvek_objects PRIVATE -fno-semantic-interposition)
# Only the public API (TOLVEK_API in include/tolvek) is exported from
# libtolvek.so; the rest stays inside it.
set_target_properties(tolvek_objects PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                VISIBILITY_INLINES_HIDDEN ON)

include(${CMAKE_CURRENT_LIST_DIR}/tolvekGeographicLib.cmake)
add_library(tolvek_shared SHARED $<TARGET_OBJECTS:tolvek_objects>)
add_library(tolvek_static STATIC $<TARGET_OBJECTS:tolvek_objects>)
foreach(library tolvek_shared tolvek_static)
  set_target_properties(${library} PROPERTIES OUTPUT_NAME tolvek)
  target_include_directories(${library} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${library} INTERFACE cxx_std_20)
  # Exported as link-only for the static library: its users link GeographicLib too.
  target_link_libraries(${library} PRIVATE GeographicLib::GeographicLib)
endforeach()
set_target_properties(tolvek_shared PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
add_dependencies(programs tolvek_shared tolvek_static)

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
  cmake/tolvekGeographicLib.cmake DESTINATION ${package_dir})

# The pkg-config file finds the headers and libraries from where it lies, so
# an installed tree may be moved (and installed with --prefix) as a whole.
file(RELATIVE_PATH TOLVEK_PC_INCLUDEDIR ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
  ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/tolvek.pc.in ${package_build_dir}/tolvek.pc @ONLY)
install(FILES ${package_build_dir}/tolvek.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
