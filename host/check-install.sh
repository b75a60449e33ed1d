#!/usr/bin/env bash
# check-install.sh <build-tree> <c++-compiler> <pointer-size>: installs the tree into a scratch
# prefix, checks that the package holds every file a host needs, and builds a small host against
# the package alone (headers from include/, libraries from lib/).
set -euo pipefail
tree=$1
compiler=$2
pointer_size=$3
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
  include/lodrav/lodrav.h include/lodrav/SDIForm.h
)
for folder in forms/core forms/win32 chart/core chart/win32; do
  for header in "$source_root/$folder"/*.h; do
    expected+=("include/$folder/${header##*/}")
  done
done
missing=0
for file in "${expected[@]}"; do
  if [[ ! -s $prefix/$file ]]; then
    echo "missing from the package: $file" >&2
    missing=1
  fi
done
((missing == 0)) || exit 1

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
"$compiler" -std=c++17 -Wall -Wextra -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX \
  -D_WIN32_WINNT=0x0601 -I"$prefix/include" "$prefix/host.cpp" -o "$prefix/host.exe" \
  -L"$prefix/lib" -lchart_win32 -lforms_win32 -lchart_core -lforms_core \
  -lcomctl32 -lcomdlg32 -lgdi32 -luser32
echo "package complete: ${#expected[@]} files, a host builds against it"
