#!/usr/bin/env bash
# check-install.sh <build-tree> <c++-compiler> <pointer-size> <objdump> <example-probe.exe>:
# installs the tree into a scratch prefix, checks that the package holds every file a host needs
# and none of the test hooks, that every header compiles alone and the chart window's header
# without windows.h, and builds a small host against the package alone (headers from include/,
# libraries from lib/).
# Then makes the zips of script/package and checks them: the files, stripped binaries with their
# symbols in the debug zip, every DLL a program needs beside it, and the example host built from
# the unpacked zip alone, with its shell line and as a CMake project that finds the package. Under
# Wine (run by CTest with its environment) the packaged demo host
# writes its charts and the example host shows its chart window.
set -euo pipefail
tree=$1
compiler=$2
pointer_size=$3
objdump=$4
probe=$5
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/lodrav-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$tree" --prefix "$prefix" >/dev/null

libgcc=libgcc_s_seh-1.dll
[[ $pointer_size -eq 4 ]] && libgcc=libgcc_s_dw2-1.dll
expected=(
  bin/lodravdll.dll bin/lodrav-demo.exe bin/libstdc++-6.dll "bin/$libgcc"
  lib/liblodravdll.dll.a lib/libforms_core.a lib/libforms_win32.a lib/libchart_core.a
  lib/libchart_win32.a
  lib/cmake/lodrav/lodravConfig.cmake lib/cmake/lodrav/lodravConfigVersion.cmake
  lib/cmake/lodrav/lodravTargets.cmake
  include/lodrav/lodrav.h include/lodrav/SDIForm.h
  include/forms/core/Exception.h include/forms/core/NumberFormat.h
  include/forms/win32/Application.h include/forms/win32/Form.h include/forms/win32/Menus.h
  include/forms/win32/StdCtrls.h include/forms/win32/ComCtrls.h include/forms/win32/Dialogs.h
  include/forms/win32/Graphics.h include/chart/win32/Chart.h
)
missing=0
for file in "${expected[@]}"; do
  if [[ ! -s $prefix/$file ]]; then
    echo "missing from the package: $file" >&2
    missing=1
  fi
done
((missing == 0)) || exit 1
# What only tests use stays out of the package.
for file in include/chart/core/RecordingSurface.h include/chart/core/RasterSurface.h \
  include/chart/core/FixedMetrics.h include/forms/win32/ApplicationEventLog.h; do
  [[ ! -e $prefix/$file ]] || { echo "the package holds the test hook $file" >&2; exit 1; }
done

flags=(-std=c++17 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX
  -D_WIN32_WINNT=0x0601 -I"$prefix/include")
# Every installed header compiles alone; the chart window's header and the forms it names do
# without windows.h (<windows.h> defines _WINDOWS_).
(cd "$prefix/include" && find . -name '*.h' | sed 's|^\./||') >"$prefix/headers"
while read -r header; do
  printf '#include "%s"\n' "$header" >"$prefix/alone.cpp"
  "$compiler" "${flags[@]}" -fsyntax-only "$prefix/alone.cpp" ||
    { echo "the installed $header does not compile alone" >&2; exit 1; }
done <"$prefix/headers"
for header in lodrav/SDIForm.h forms/win32/Form.h forms/win32/Application.h; do
  printf '#include "%s"\n#ifdef _WINDOWS_\n#error windows.h\n#endif\n' "$header" >"$prefix/light.cpp"
  "$compiler" "${flags[@]}" -fsyntax-only "$prefix/light.cpp" 2>/dev/null ||
    { echo "the installed $header includes windows.h" >&2; exit 1; }
done

# The import library names the exports; the program links against the class library alone and
# uses TChild through the installed header.
for name in _ShowMDIChildForm _Rysuj _Child; do
  grep -q "$name" "$prefix/lib/liblodravdll.dll.a" || { echo "import library lacks $name" >&2; exit 1; }
done
cat >"$prefix/host.cpp" <<'CPP'
#include "forms/win32/Application.h"
#include "forms/win32/Form.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"

int main() {
  RysujFunction rysuj = nullptr;
  TChild* child = nullptr;
  auto* frame = forms::Application->CreateForm<forms::TForm>();
  frame->SetFormStyle(forms::TFormStyle::fsMDIForm);
  return rysuj == nullptr && child == nullptr ? 0 : 1;
}
CPP
"$compiler" "${flags[@]}" "$prefix/host.cpp" -o "$prefix/host.exe" -L"$prefix/lib" -lchart_win32 -lforms_win32 -lchart_core -lforms_core \
  -lcomctl32 -lcomdlg32 -lgdi32 -luser32 -lole32 -luuid

# The zips.
zips=$prefix/zips
"$source_root/script/package" --from "$tree" --out "$zips" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$tree/CMakeCache.txt")
arch=x86_64
[[ $pointer_size -eq 4 ]] && arch=i686
name=lodrav-$version-$arch
for zip in "$name.zip" "$name-debug.zip"; do
  [[ -s $zips/$zip ]] || { echo "script/package made no $zip" >&2; exit 1; }
done
unpacked=$prefix/unpacked
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zips/$name.zip" && cmake -E tar xf "$zips/$name-debug.zip")
package=$unpacked/$name
for file in "${expected[@]}" example/Host.cpp example/build.sh example/CMakeLists.txt; do
  [[ -s $package/$file ]] || { echo "missing from $name.zip: $file" >&2; missing=1; }
done
((missing == 0)) || exit 1

sections() { "$objdump" -h "$1" | awk '$2 ~ /^\./ {print $2}'; }
for file in bin/lodravdll.dll bin/lodrav-demo.exe; do
  shipped=$(sections "$package/$file")
  if grep -q '^\.debug_' <<<"$shipped"; then
    echo "$name.zip: $file is not stripped" >&2
    exit 1
  fi
  grep -qx '\.gnu_debuglink' <<<"$shipped" || { echo "$name.zip: $file names no symbols" >&2; exit 1; }
  symbols=$unpacked/$name-debug/$file.debug
  [[ -s $symbols ]] && sections "$symbols" | grep -qx '\.debug_info' ||
    { echo "$name-debug.zip lacks the symbols of $file" >&2; exit 1; }
done
# No time stamp in the shipped images: two builds of one commit give the same files.
for file in bin/lodravdll.dll bin/lodrav-demo.exe; do
  stamp=$(TZ=UTC "$objdump" -p "$package/$file" | awk '/^Time\/Date/ && !seen { $1 = ""; print; seen = 1 }')
  [[ $stamp == *" 1970" ]] || { echo "$name.zip: $file is stamped$stamp" >&2; exit 1; }
done
for file in "$package"/bin/lib*.dll "$package"/lib/*.a; do
  if sections "$file" | grep -q '^\.debug_'; then
    echo "$name.zip: ${file##*/} keeps its debug information" >&2
    exit 1
  fi
done

# Our DLLs and the compiler's runtime ("lib*", "lodrav*") must be beside every program; the others
# are the system's.
check_imports() {
  local program=$1 dll
  for dll in $("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case ${dll,,} in
      lib* | lodrav*)
        [[ -f $package/bin/$dll ]] ||
          { echo "${program##*/} needs $dll, which is not in bin/ of $name.zip" >&2; exit 1; } ;;
    esac
  done
}

# The example host, built as its build line says, from the unpacked zip alone.
sh "$package/example/build.sh" "$compiler"
[[ -s $package/bin/my-host.exe ]] || { echo "example/build.sh made no bin/my-host.exe" >&2; exit 1; }
for program in "$package"/bin/*.exe "$package"/bin/*.dll; do
  check_imports "$program"
done
# The stripped programs run from the unpacked zip, with nothing of the build tree beside them.
windows_path() { local path=${1//\//\\}; printf 'Z:%s\n' "$path"; }
wine_run=$source_root/script/wine-run
demo_out=$prefix/demo-out
"$wine_run" "$package/bin/lodrav-demo.exe" --kind 1 --out "$(windows_path "$demo_out")" --hold 0 ||
  { echo "the packaged demo host failed (status $?)" >&2; exit 1; }
[[ $(<"$demo_out/ready") == $'rozruch.bmp\nhamowanie.bmp' && -s $demo_out/hamowanie.bmp ]] ||
  { echo "the packaged demo host wrote no charts" >&2; exit 1; }
"$wine_run" "$probe" "$(windows_path "$package/bin/my-host.exe")"

# The same host as a CMake project that finds the package in the unpacked zip.
rm "$package/bin/my-host.exe"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$package/example" -B "$prefix/example-build" "${generator[@]}" \
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$package" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$package/bin" >/dev/null ||
  { echo "example/CMakeLists.txt does not configure against $name.zip" >&2; exit 1; }
cmake --build "$prefix/example-build" --verbose >"$prefix/example-build.log" ||
  { cat "$prefix/example-build.log"; echo "example/CMakeLists.txt does not build against $name.zip" >&2; exit 1; }
# The definitions, the include folder and the system libraries came from the targets alone.
for flag in -DUNICODE -DNOMINMAX "$package/include" -lcomctl32 -lole32 -luuid liblodravdll.dll.a; do
  grep -qF -- "$flag" "$prefix/example-build.log" ||
    { echo "the CMake example was built without $flag from the package's targets" >&2; exit 1; }
done
[[ -s $package/bin/my-host.exe ]] || { echo "the CMake example made no bin/my-host.exe" >&2; exit 1; }
check_imports "$package/bin/my-host.exe"
"$wine_run" "$probe" "$(windows_path "$package/bin/my-host.exe")"

echo "package complete: ${#expected[@]} files, a host builds against it; $name.zip and" \
  "$name-debug.zip complete, the example host builds from the zip alone and runs"
