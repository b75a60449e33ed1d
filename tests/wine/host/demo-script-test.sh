#!/usr/bin/env bash
# demo-script-test.sh <build-root>: script/demo as a user runs it on a built x86_64 tree. --help
# prints the script's usage and builds nothing; a demo run with nothing to build prints no build
# output, only where it put the screenshot and the charts.
set -euo pipefail
build_root=$1
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lodrav-demo-script.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "demo-script-test: $*" >&2; exit 1; }

mkdir "$scratch/empty-build"
LODRAV_BUILD_ROOT=$scratch/empty-build "$source_root/script/demo" --help >"$scratch/help" 2>&1 ||
  fail "--help exited $?: $(cat "$scratch/help")"
grep -q '^usage: script/demo ' "$scratch/help" || fail "--help printed: $(cat "$scratch/help")"
for option in --kind --params --csv --out --hold --pick --hover --screenshot; do
  grep -q -- "^  $option" "$scratch/help" || fail "--help does not describe $option"
done
[[ -z $(ls -A "$scratch/empty-build") ]] || fail "--help built something: $(ls "$scratch/empty-build")"

# Nothing left to build: the tree is up to date as after script/build.
cmake --build "$build_root/x86_64" --target lodrav-demo >/dev/null || fail "the tree does not build"
status=0
LODRAV_BUILD_ROOT=$build_root "$source_root/script/demo" --kind 1 --out "$scratch/out" \
  >"$scratch/stdout" 2>"$scratch/stderr" </dev/null || status=$?
((status == 0)) || fail "the demo exited $status: $(cat "$scratch/stdout" "$scratch/stderr")"
# The display line is the script's own; anything else on the error stream is noise.
if grep -v '^Xvfb on ' "$scratch/stderr" | grep -q .; then
  fail "the demo printed on its error stream: $(cat "$scratch/stderr")"
fi
expected=("screenshot: $scratch/out/screenshot.png" "chart: $scratch/out/rozruch.bmp"
  "chart: $scratch/out/hamowanie.bmp")
for line in "${expected[@]}"; do
  grep -qxF "$line" "$scratch/stdout" || fail "no line '$line' in: $(cat "$scratch/stdout")"
done
if grep -vE '^(demo: |screenshot: |chart: )' "$scratch/stdout" | grep -q .; then
  fail "the demo printed more than its results: $(cat "$scratch/stdout")"
fi
for file in screenshot.png rozruch.bmp hamowanie.bmp; do
  [[ -s $scratch/out/$file ]] || fail "$file was not written"
done
# The steps before the screenshot, and its own name.
LODRAV_BUILD_ROOT=$build_root "$source_root/script/demo" --kind 2 --out "$scratch/steps" \
  --pick Kaskada --hover --screenshot readout.png >"$scratch/stdout" 2>"$scratch/stderr" </dev/null ||
  fail "the demo with steps exited $?: $(cat "$scratch/stdout" "$scratch/stderr")"
grep -qxF "screenshot: $scratch/steps/readout.png" "$scratch/stdout" ||
  fail "no readout.png in: $(cat "$scratch/stdout")"
[[ -s $scratch/steps/readout.png && ! -e $scratch/steps/screenshot.png ]] ||
  fail "the screenshot was not saved as readout.png alone"
echo "script/demo: usage without a build, a quiet run with its screenshot and charts"
