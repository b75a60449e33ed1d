# Shared by the scripts in script/: repository paths, messages and the Wine environment.
# Sourced, not run.

LODRAV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
LODRAV_BUILD_ROOT=${LODRAV_BUILD_ROOT:-$LODRAV_ROOT/build}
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

# WINEPREFIX is always ours: the prefix carries the settings that make crashes fail and windows
# close quickly. WINEDEBUG stays as the caller set it, so `WINEDEBUG=err+module script/wine-run ...`
# works for finding a missing DLL.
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
LODRAV_PREFIX_SETTINGS=1

lodrav_prefix_stamp() { printf '%s\n' "$WINEPREFIX/.lodrav-prefix"; }
lodrav_prefix_expected() { printf '%s settings=%s\n' "$(wine --version)" "$LODRAV_PREFIX_SETTINGS"; }

lodrav_prefix_ready() {
  local stamp
  stamp=$(lodrav_prefix_stamp)
  [[ -f $stamp && "$(<"$stamp")" == "$(lodrav_prefix_expected)" ]]
}
