#!/bin/sh
# Builds example/Host.cpp against this package alone, with the compiler the package was built with
# (x86_64-w64-mingw32-g++-win32 or i686-w64-mingw32-g++-win32); run from the package's folder:
#   sh example/build.sh x86_64-w64-mingw32-g++-win32
# The program lands in bin/, beside lodravdll.dll and the runtime DLLs it needs.
set -e
cd "$(dirname "$0")/.."
"${1:?usage: example/build.sh <mingw-g++>}" -std=c++17 -O2 -Wall -Wextra \
  -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 \
  -Iinclude example/Host.cpp -o bin/my-host.exe -mwindows \
  -Llib -lchart_win32 -lforms_win32 -lchart_core -lforms_core \
  -lcomctl32 -lcomdlg32 -lgdi32 -luser32 -lole32 -luuid
