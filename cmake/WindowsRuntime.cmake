# Windows (MinGW-w64) side of the build: shared GCC runtime beside the programs, GoogleTest built
# for the target, and the helpers that register test programs to run under Wine.
#
# Included from the top-level CMakeLists.txt before any Windows target is defined.

if(NOT LODRAV_GCC_RUNTIME_DIR)
  message(FATAL_ERROR "LODRAV_GCC_RUNTIME_DIR is not set: configure with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-<arch>.cmake")
endif()

# Every DLL, host and test program goes to one folder, next to the runtime DLLs, so Wine finds them
# without any PATH set-up.
set(LODRAV_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LODRAV_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${LODRAV_BIN_DIR})

# The shared runtime is required: on 32-bit a C++ exception thrown in a DLL reaches a catch in the
# program only when both sides use libstdc++-6.dll and libgcc_s_dw2-1.dll. MinGW's g++ links them
# dynamically by default; never add -static-libgcc or -static-libstdc++.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(LODRAV_GCC_RUNTIME_DLLS libstdc++-6.dll libgcc_s_seh-1.dll)
else()
  set(LODRAV_GCC_RUNTIME_DLLS libstdc++-6.dll libgcc_s_dw2-1.dll)
endif()
set(_lodrav_runtime_copies)
foreach(dll IN LISTS LODRAV_GCC_RUNTIME_DLLS)
  if(NOT EXISTS ${LODRAV_GCC_RUNTIME_DIR}/${dll})
    message(FATAL_ERROR "${LODRAV_GCC_RUNTIME_DIR}/${dll} is missing (run script/bootstrap)")
  endif()
  add_custom_command(
    OUTPUT ${LODRAV_BIN_DIR}/${dll}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LODRAV_GCC_RUNTIME_DIR}/${dll} ${LODRAV_BIN_DIR}
    DEPENDS ${LODRAV_GCC_RUNTIME_DIR}/${dll}
    COMMENT "Copying ${dll}")
  list(APPEND _lodrav_runtime_copies ${LODRAV_BIN_DIR}/${dll})
endforeach()
add_custom_target(lodrav_runtime ALL DEPENDS ${_lodrav_runtime_copies})

# GoogleTest from Debian's source package, compiled once per tree with this toolchain. Only what a
# test links is built. Its own warnings are not ours to fix, and its headers are system headers.
# It defines the GTest::gtest, GTest::gtest_main, ... aliases itself, the names of the system
# package's targets, so tests link alike on both sides.
set(LODRAV_GTEST_SOURCE_DIR /usr/src/googletest
    CACHE PATH "GoogleTest sources to build for Windows")
if(NOT EXISTS ${LODRAV_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "${LODRAV_GTEST_SOURCE_DIR} has no GoogleTest sources (run script/bootstrap)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${LODRAV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# GCC 12 with the win32 thread model has no std::mutex or std::condition_variable; GoogleTest uses
# them only in its Notification class. Its custom/gtest-port.h hook takes a replacement that waits
# on an atomic flag; the hook is found in our include folder first, which comes before GoogleTest's.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <mutex>\nstd::mutex m;\nint main() { return 0; }"
                          LODRAV_HAVE_STD_MUTEX)
if(NOT LODRAV_HAVE_STD_MUTEX)
  set(_lodrav_gtest_port ${CMAKE_BINARY_DIR}/gtest-port/gtest/internal/custom/gtest-port.h)
  file(WRITE ${_lodrav_gtest_port}.new [=[
#ifndef LODRAV_GTEST_CUSTOM_PORT_H_
#define LODRAV_GTEST_CUSTOM_PORT_H_
// Written by cmake/WindowsRuntime.cmake: GoogleTest's Notification without std::mutex.
#include <atomic>
#include <thread>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true, std::memory_order_release); }
  void WaitForNotification() {
    while (!notified_.load(std::memory_order_acquire)) std::this_thread::yield();
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace internal
}  // namespace testing

#endif  // LODRAV_GTEST_CUSTOM_PORT_H_
]=])
  configure_file(${_lodrav_gtest_port}.new ${_lodrav_gtest_port} COPYONLY)
endif()

foreach(target gtest gtest_main gmock gmock_main)
  if(TARGET ${target})
    # -O1 -g0 halves the compile time of gtest-all.cc (8 s against 17 s), the longest step here.
    target_compile_options(${target} PRIVATE -w -O1 -g0)
    if(NOT LODRAV_HAVE_STD_MUTEX)
      target_include_directories(${target} BEFORE PUBLIC ${CMAKE_BINARY_DIR}/gtest-port)
    endif()
  endif()
endforeach()

# Wine prefix the tests run in. script/wine-run falls back to the same default when it is run by
# hand; here it is fixed at configure time so every test of this tree uses one prefix.
if(DEFINED ENV{LODRAV_WINEPREFIX} AND NOT "$ENV{LODRAV_WINEPREFIX}" STREQUAL "")
  set(_lodrav_default_prefix $ENV{LODRAV_WINEPREFIX})
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(_lodrav_default_prefix $ENV{HOME}/.cache/lodrav/wine)
else()
  set(_lodrav_default_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
set(LODRAV_WINEPREFIX ${_lodrav_default_prefix} CACHE PATH "Wine prefix the Windows tests run in")
set(LODRAV_WINE_PREFIX_SCRIPT ${PROJECT_SOURCE_DIR}/script/wine-prefix)
set(LODRAV_WINE_DEFAULT_TIMEOUT 60)

# One Wine server for the whole test run: the set-up creates the prefix if needed, starts the
# server persistently and boots it with its streams on /dev/null (so background services do not
# hold CTest's pipes), and checks with a probe program that windows can be created; the clean-up
# stops it. Every Windows test requires this fixture.
add_executable(lodrav_desktop_probe ${PROJECT_SOURCE_DIR}/script/lib/desktop-probe.cpp)
add_dependencies(lodrav_desktop_probe lodrav_runtime)
add_test(NAME wine_server_start
  COMMAND ${LODRAV_WINE_PREFIX_SCRIPT} start $<TARGET_FILE:lodrav_desktop_probe>)
add_test(NAME wine_server_stop COMMAND ${LODRAV_WINE_PREFIX_SCRIPT} stop)
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP lodrav_wine TIMEOUT 300
  ENVIRONMENT "LODRAV_WINEPREFIX=${LODRAV_WINEPREFIX}")
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP lodrav_wine TIMEOUT 60
  ENVIRONMENT "LODRAV_WINEPREFIX=${LODRAV_WINEPREFIX}")

# lodrav_wine_add_test(<name> COMMAND <target-or-program> [<arg>...] [EXCLUSIVE] [TIMEOUT <s>])
#
# Registers a test that needs the Wine server. A Windows executable target given as COMMAND runs
# through script/wine-run (CMAKE_CROSSCOMPILING_EMULATOR); any other program runs as it is, with
# the Wine environment set. EXCLUSIVE is for tests that use real input or focus: they run alone
# (RUN_SERIAL), since a window that any other test shows can take the focus. TIMEOUT defaults to
# 60 s; script/wine-run stops the Wine program 5 s earlier, so a hang fails with a message.
function(lodrav_wine_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "EXCLUSIVE" "TIMEOUT" "COMMAND")
  if(NOT ARG_COMMAND)
    message(FATAL_ERROR "lodrav_wine_add_test(${name}): COMMAND is required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lodrav_wine_add_test(${name}): unknown ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${LODRAV_WINE_DEFAULT_TIMEOUT})
  endif()
  math(EXPR wine_timeout "${ARG_TIMEOUT} - 5")
  if(wine_timeout LESS 5)
    set(wine_timeout 5)
  endif()

  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set(environment LODRAV_WINEPREFIX=${LODRAV_WINEPREFIX} WINEPREFIX=${LODRAV_WINEPREFIX}
                  LODRAV_WINE_TIMEOUT=${wine_timeout})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED lodrav_wine
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${environment}")
  if(ARG_EXCLUSIVE)
    # The label lets script/test run these on their own and give a failed one a second try.
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE LABELS real_input)
  endif()
endfunction()

# lodrav_wine_test(<name> SOURCES <files...> [LIBS <targets...>] [ARGS <args...>]
#                  [EXCLUSIVE] [TIMEOUT <s>])
#
# Builds the Windows test program <name>.exe (GoogleTest; gtest_main supplies main unless SOURCES
# define one) into bin/ beside the runtime and registers it as a Wine test (see
# lodrav_wine_add_test for EXCLUSIVE and TIMEOUT).
function(lodrav_wine_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "EXCLUSIVE" "TIMEOUT" "SOURCES;LIBS;ARGS")
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "lodrav_wine_test(${name}): SOURCES is required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lodrav_wine_test(${name}): unknown ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_dependencies(${name} lodrav_runtime)

  set(extra)
  if(ARG_EXCLUSIVE)
    list(APPEND extra EXCLUSIVE)
  endif()
  if(ARG_TIMEOUT)
    list(APPEND extra TIMEOUT ${ARG_TIMEOUT})
  endif()
  lodrav_wine_add_test(${name} COMMAND ${name} ${ARG_ARGS} ${extra})
endfunction()
