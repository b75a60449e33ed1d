# The package a host developer builds against (`cmake --install`, script/package): the DLL and its
# import library, the class library and the chart component, the headers a host includes, and a
# CMake package, so that a CMake host writes
#   find_package(lodrav CONFIG REQUIRED)
#   target_link_libraries(host PRIVATE lodrav::lodrav)
# and gets the include folder, the definitions and the system libraries from the targets.
#
# Included from the top-level CMakeLists.txt once every Windows target is defined.

include(CMakePackageConfigHelpers)

# What a host links: the DLL's import library (a host that loads the DLL at run time references
# nothing of it, and the linker then adds no import), and the class library and chart component
# its frame and the chart window's classes come from.
add_library(lodrav INTERFACE)
target_link_libraries(lodrav INTERFACE lodravdll chart_win32 forms_win32)

install(TARGETS lodrav lodravdll forms_core forms_win32 chart_core chart_win32
        EXPORT lodravTargets
        RUNTIME DESTINATION bin
        ARCHIVE DESTINATION lib)
install(EXPORT lodravTargets NAMESPACE lodrav:: DESTINATION lib/cmake/lodrav)

# The classes' layout must agree on both sides: the package accepts only the compiler it was
# built with (GCC of the same major version, for Windows) and, by its version file, this version
# and this pointer size.
string(REGEX MATCH "^[0-9]+" LODRAV_GCC_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/lodravConfig.cmake.in
               ${CMAKE_BINARY_DIR}/package/lodravConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/lodravConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY ExactVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/lodravConfig.cmake
              ${CMAKE_BINARY_DIR}/package/lodravConfigVersion.cmake
        DESTINATION lib/cmake/lodrav)

# The headers a host includes, and every header of ours that they include: those are installed,
# and no other (the test surfaces, the painters, the readers stay in the tree). A change of any
# of them configures again, so a new include is followed.
set(_lodrav_host_headers
  lodrav/lodrav.h lodrav/SDIForm.h
  forms/core/Exception.h forms/core/NumberFormat.h
  forms/win32/Application.h forms/win32/Form.h forms/win32/Menus.h forms/win32/StdCtrls.h
  forms/win32/ComCtrls.h forms/win32/Dialogs.h forms/win32/Graphics.h
  chart/win32/Chart.h)
set(_lodrav_pending ${_lodrav_host_headers})
set(LODRAV_PUBLIC_HEADERS)
while(_lodrav_pending)
  list(POP_FRONT _lodrav_pending _lodrav_header)
  if(_lodrav_header IN_LIST LODRAV_PUBLIC_HEADERS)
    continue()
  endif()
  set(_lodrav_file ${PROJECT_SOURCE_DIR}/${_lodrav_header})
  if(NOT EXISTS ${_lodrav_file})
    message(FATAL_ERROR "cmake/Package.cmake: ${_lodrav_header}, included by a public header, "
                        "is not in the tree")
  endif()
  list(APPEND LODRAV_PUBLIC_HEADERS ${_lodrav_header})
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${_lodrav_file})
  file(STRINGS ${_lodrav_file} _lodrav_includes REGEX "^#include \"")
  foreach(_lodrav_line IN LISTS _lodrav_includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" _lodrav_included "${_lodrav_line}")
    list(APPEND _lodrav_pending ${_lodrav_included})
  endforeach()
endwhile()
list(SORT LODRAV_PUBLIC_HEADERS)
foreach(_lodrav_header IN LISTS LODRAV_PUBLIC_HEADERS)
  get_filename_component(_lodrav_folder ${_lodrav_header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${_lodrav_header} DESTINATION include/${_lodrav_folder})
endforeach()

# The last install rule, once everything is installed: `--strip` strips the programs and the DLL;
# the runtime DLLs and the libraries come with full debug information (libstdc++-6.dll 24 MB
# against 4 MB), so they lose it here.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB _lodrav_unstripped \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/lib*.dll\"
                                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/*.a\")
    foreach(_lodrav_file IN LISTS _lodrav_unstripped)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${_lodrav_file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
