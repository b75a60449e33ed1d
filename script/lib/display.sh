# shellcheck shell=bash
# X display for the scripts that run Windows programs. Sourced, not run.
#
#   lodrav_ensure_display   keeps the caller's DISPLAY; without one, starts Xvfb on a free
#                           display number and exports DISPLAY
#   lodrav_stop_display     stops the Xvfb started here (call it from the caller's EXIT trap)

LODRAV_XVFB_PID=
LODRAV_XVFB_SCREEN=${LODRAV_XVFB_SCREEN:-1280x1024x24}

lodrav_ensure_display() {
  if [[ -n ${DISPLAY:-} ]]; then
    return 0
  fi
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed (run script/bootstrap)" >&2
    return 1
  fi
  local ready log
  ready=$(mktemp "${TMPDIR:-/tmp}/lodrav-xvfb.XXXXXX")
  log=$ready.log
  # -displayfd: Xvfb picks a free display itself and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$LODRAV_XVFB_SCREEN" -nolisten tcp -noreset \
    3>"$ready" </dev/null >/dev/null 2>"$log" &
  LODRAV_XVFB_PID=$!
  local i
  for ((i = 0; i < 200; i++)); do
    if [[ $(wc -l <"$ready") -ge 1 ]]; then
      DISPLAY=:$(head -n 1 "$ready")
      export DISPLAY
      rm -f "$ready" "$log"
      echo "Xvfb on $DISPLAY ($LODRAV_XVFB_SCREEN)" >&2
      return 0
    fi
    if ! kill -0 "$LODRAV_XVFB_PID" 2>/dev/null; then
      break
    fi
    sleep 0.05
  done
  echo "Xvfb did not start:" >&2
  cat "$log" >&2
  lodrav_stop_display
  rm -f "$ready" "$log"
  return 1
}

lodrav_stop_display() {
  if [[ -n $LODRAV_XVFB_PID ]]; then
    kill "$LODRAV_XVFB_PID" 2>/dev/null || true
    wait "$LODRAV_XVFB_PID" 2>/dev/null || true
    LODRAV_XVFB_PID=
  fi
}
