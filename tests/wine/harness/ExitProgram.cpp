// Ends in the way the first argument names, for the checks that failures reach CTest:
//   crash     writes through a null pointer
//   throw     lets a C++ exception escape main
//   exit <n>  returns n
//   hang      never returns
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "crash") == 0) {
    // Both volatile: the compiler must neither see the null (and put a trap there) nor drop the
    // store as dead, which GCC 12 does at -O2 with a plain int pointee.
    volatile int* volatile target = nullptr;
    *target = 1;
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "throw") == 0) {
    throw std::runtime_error("escapes main on purpose");
  }
  if (argc >= 3 && std::strcmp(argv[1], "exit") == 0) {
    return std::atoi(argv[2]);
  }
  if (argc >= 2 && std::strcmp(argv[1], "hang") == 0) {
    Sleep(INFINITE);
  }
  std::fprintf(stderr, "usage: harness_exit_program crash|throw|exit <n>|hang\n");
  return 2;
}
