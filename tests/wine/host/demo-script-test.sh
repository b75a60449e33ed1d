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
# Every option the script takes (its own, and those it passes on to the host) is in the usage
# line and described.
options=$(sed -n '/^  case \$name in/,/^  esac/p' "$source_root/script/demo" | grep -oE -- '--[a-z]+' |
  sort -u)
[[ -n $options ]] || fail "no options found in script/demo"
usage_lines=$(sed -n '1,/^$/p' "$scratch/help")
for option in $options --hover; do
  grep -q -- "^  $option" "$scratch/help" || fail "--help does not describe $option"
  grep -q -- "\[$option" <<<"$usage_lines" || fail "the usage line does not list $option"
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
# The README's picture shows the window as it is now: made by script/demo --docs from this window
# layout, and of the size the demo's screenshot has.
picture=$source_root/docs/window.png
[[ -f $picture ]] || fail "docs/window.png is missing: make it with script/demo --docs"
layout=$(sha256sum "$source_root/lodrav/SDIForm.txt" | cut -d' ' -f1)
[[ $(identify -format '%c' "$picture") == "lodrav window layout sha256 $layout" ]] ||
  fail "docs/window.png shows another layout than lodrav/SDIForm.txt: make it with script/demo --docs"
[[ $(identify -format '%wx%h' "$picture") == $(identify -format '%wx%h' "$scratch/out/screenshot.png") ]] ||
  fail "docs/window.png is not of the size the demo's screenshot has now: make it with script/demo --docs"
grep -qF '](docs/window.png)' "$source_root/README.md" || fail "the README does not show docs/window.png"
# The README's other pictures of the window (the cursors, the analysis marks) likewise.
for picture in "$source_root"/docs/*.png; do
  name=${picture##*/}
  [[ $(identify -format '%c' "$picture") == "lodrav window layout sha256 $layout" ]] ||
    fail "docs/$name shows another layout than lodrav/SDIForm.txt: make it again with script/demo --docs"
  grep -qF "](docs/$name)" "$source_root/README.md" || fail "the README does not show docs/$name"
done

# A failed run leaves the last good run's pictures as they were.
mkdir "$scratch/kept"
cp "$scratch/out/"*.bmp "$scratch/out/screenshot.png" "$scratch/kept/"
if LODRAV_BUILD_ROOT=$build_root "$source_root/script/demo" --kind 1 --out "$scratch/out" \
  --pick "Oś w kosmos" >"$scratch/stdout" 2>"$scratch/stderr" </dev/null; then
  fail "a demo with an unknown command succeeded"
fi
grep -qF "The menu has no command 'Oś w kosmos'" "$scratch/stderr" ||
  fail "the failed demo did not say why: $(cat "$scratch/stderr")"
for file in "$scratch/kept/"*; do
  cmp -s "$file" "$scratch/out/${file##*/}" || fail "the failed run changed ${file##*/}"
done
[[ -z $(find "$scratch/out" -name '.run.*') ]] || fail "the failed run left its folder behind"
# A command whose dialog asks for a file to read is refused before anything is written.
if LODRAV_BUILD_ROOT=$build_root "$source_root/script/demo" --kind 1 --out "$scratch/csv" \
  --pick "Wczytaj wyniki z pliku CSV..." >"$scratch/stdout" 2>"$scratch/stderr" </dev/null; then
  fail "a pick of the open-file command succeeded"
fi
grep -qF -- "--csv FILE" "$scratch/stderr" || fail "the refusal did not say why: $(cat "$scratch/stderr")"
[[ -z $(ls -A "$scratch/csv") ]] || fail "the refused run wrote: $(ls -A "$scratch/csv")"

# The steps before the screenshot, and its own name: a save dialog answered with a name in the
# output folder ("..." for "…"), and a window of the host's over the frame in the picture.
LODRAV_BUILD_ROOT=$build_root "$source_root/script/demo" --kind 2 --out "$scratch/steps" \
  --pick Kaskada --pick "Zapisz jako PNG..." --pick "Analiza przebiegu..." --hover \
  --screenshot readout.png >"$scratch/stdout" 2>"$scratch/stderr" </dev/null ||
  fail "the demo with steps exited $?: $(cat "$scratch/stdout" "$scratch/stderr")"
grep -qxF "screenshot: $scratch/steps/readout.png" "$scratch/stdout" ||
  fail "no readout.png in: $(cat "$scratch/stdout")"
[[ -s $scratch/steps/readout.png && ! -e $scratch/steps/screenshot.png ]] ||
  fail "the screenshot was not saved as readout.png alone"
grep -qxF "chart: $scratch/steps/pick2.png" "$scratch/stdout" ||
  fail "the PNG command's file is not listed: $(cat "$scratch/stdout")"
[[ $(head -c 4 "$scratch/steps/pick2.png" | tail -c 3) == PNG ]] || fail "pick2.png is not a PNG"
# Read from the frame's X window alone, the analysis window over it came out as a black block
# (a fifth of the picture); the chart's own black is its text and frame.
black=$(convert "$scratch/steps/readout.png" -colorspace gray -negate -threshold 99.99% \
  -format '%[fx:mean]' info:)
awk -v black="$black" 'BEGIN { exit !(black < 0.1) }' ||
  fail "the screenshot is $black black: the windows over the frame are missing"
echo "script/demo: usage without a build, a quiet run with its screenshot and charts, the README's" \
  "picture current, a failed run" \
  "that keeps them, a refused and an answered dialog, the windows over the frame"
