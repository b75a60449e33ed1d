# shellcheck shell=bash
# Shared by the scripts in script/: repository paths, messages and the Wine environment.
# Sourced, not run.

LODRAV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
LODRAV_BUILD_ROOT=${LODRAV_BUILD_ROOT:-$LODRAV_ROOT/build}
# shellcheck disable=SC2034  # used by the scripts that source this
LODRAV_TREES=(native x86_64 i686)

lodrav_say() { printf '%s: %s\n' "${0##*/}" "$*" >&2; }
lodrav_die() { lodrav_say "$*"; exit 1; }

lodrav_home() {
  if [[ -n ${HOME:-} ]]; then
    printf '%s\n' "$HOME"
  else
    getent passwd "$(id -u)" | cut -d: -f6
  fi
}

# lodrav_build_jobs: the compile jobs for one tree. LODRAV_BUILD_JOBS wins; otherwise the cores
# and the memory available (about 1 GiB a MinGW compile job at its peak), both shared by the
# LODRAV_TREES_AT_ONCE trees that build side by side.
lodrav_build_jobs() {
  if [[ -n ${LODRAV_BUILD_JOBS:-} ]]; then
    printf '%s\n' "$LODRAV_BUILD_JOBS"
    return
  fi
  local trees=${LODRAV_TREES_AT_ONCE:-1} cores mem_mib jobs
  cores=$(nproc)
  mem_mib=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || echo 0)
  jobs=$(((cores + trees - 1) / trees))
  if ((mem_mib > 0)); then
    local by_memory=$((mem_mib / 1024 / trees))
    ((by_memory < jobs)) && jobs=$by_memory
  fi
  ((jobs < 1)) && jobs=1
  printf '%s\n' "$jobs"
}

# lodrav_build_trees <tree>... [-- <configure options>...]
# Builds the trees at once with script/build, each output line marked with its tree. Fails if any
# failed; LODRAV_FAILED lists those.
lodrav_build_trees() {
  local trees=()
  while [[ $# -gt 0 && $1 != -- ]]; do
    trees+=("$1")
    shift
  done
  [[ $# -gt 0 ]] && shift
  local -A pids=()
  local tree
  export LODRAV_TREES_AT_ONCE=${#trees[@]}
  for tree in "${trees[@]}"; do
    (
      "$LODRAV_ROOT/script/build" "$tree" "$@" 2>&1 | sed -u "s/^/[$tree] /"
      exit "${PIPESTATUS[0]}"
    ) &
    pids[$tree]=$!
  done
  LODRAV_FAILED=()
  for tree in "${trees[@]}"; do
    wait "${pids[$tree]}" || LODRAV_FAILED+=("$tree")
  done
  [[ ${#LODRAV_FAILED[@]} -eq 0 ]]
}

# WINEPREFIX is always ours: the prefix carries the settings that make crashes fail and windows
# close quickly. WINEDEBUG stays as the caller set it, so a missing DLL can be found with
# `WINEDEBUG=err+module script/wine-run ...`.
lodrav_wine_env() {
  if [[ -z ${LODRAV_WINEPREFIX:-} ]]; then
    LODRAV_WINEPREFIX=$(lodrav_home)/.cache/lodrav/wine
  fi
  export LODRAV_WINEPREFIX
  export WINEPREFIX=$LODRAV_WINEPREFIX
  export WINEDEBUG=${WINEDEBUG:--all}
  local ours='mscoree,mshtml=;winemenubuilder.exe=d'
  if [[ ${WINEDLLOVERRIDES:-} != "$ours"* ]]; then
    export WINEDLLOVERRIDES=$ours${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}
  fi
}

# Bump when the settings written by script/wine-prefix change, so existing prefixes get them.
LODRAV_PREFIX_SETTINGS=2

lodrav_prefix_stamp() { printf '%s\n' "$WINEPREFIX/.lodrav-prefix"; }
lodrav_prefix_expected() {
  printf '%s settings=%s\n' "$(wine --version)" "$LODRAV_PREFIX_SETTINGS"
}

lodrav_prefix_ready() {
  local stamp
  stamp=$(lodrav_prefix_stamp)
  [[ -f $stamp && "$(<"$stamp")" == "$(lodrav_prefix_expected)" ]]
}
