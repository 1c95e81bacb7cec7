#!/usr/bin/env bash
# The program started as a user starts it, looked at from outside once its
# window is up and the program waits for input: no library that only a
# Print or a password question needs is mapped (the SVG engine and Qt's SVG
# library, QtKeychain and its module, libcups and the print module), and the
# window is still known by its icon: on X11 the icon in every size the
# theme's folders hold, on Wayland (weston's report) the app id.
# Runs under scripts/with-display.sh or scripts/with-wayland.sh.
#   idle_test.sh PROGRAM
set -euo pipefail
program=${1:?the program}
fail() { echo "idle test: $*" >&2; exit 1; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true' EXIT

if [ "${QT_QPA_PLATFORM:-}" = xcb ]; then
  window=$(timeout 20 xdotool search --sync --onlyvisible --class '^Vitayear$' | head -n 1) ||
    fail "no window came up"
  # The icon follows the first frame.
  for _ in $(seq 100); do
    sizes=$(xprop -len 99999999 -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | tr '\n' ' ')
    [ -n "$sizes" ] && break
    sleep 0.1
  done
  [ "$sizes" = "16 22 24 32 48 64 128 256 " ] || fail "the window's icon comes in the sizes '$sizes'"
else
  report=${VITAYEAR_DESKTOP_REPORT:?needs a report of the test desktop}
  for _ in $(seq 200); do grep -q '^identity ' "$report" 2>/dev/null && break; sleep 0.1; done
  identity=$(sed -n 's/^identity \([^ ]*\) .*/\1/p' "$report" | head -n 1)
  [ "$identity" = org.vitayear.Vitayear ] || fail "the desktop knows the window as '$identity'"
fi

# Waiting for input: asleep at three looks in a row.
asleep=0
for _ in $(seq 100); do
  [ "$(awk '{print $3}' "/proc/$pid/stat")" = S ] && asleep=$((asleep + 1)) || asleep=0
  [ "$asleep" -ge 3 ] && break
  sleep 0.1
done
[ "$asleep" -ge 3 ] || fail "the program never waited for input"

mapped=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u)
later='/(libQt6Svg|libqsvgicon|libqsvg|libqt6keychain|libcups|vitayear-keyring|vitayear-print)\.so'
unwanted=$(grep -E "$later" <<<"$mapped" || true)
[ -z "$unwanted" ] || fail "mapped at idle: $(tr '\n' ' ' <<<"$unwanted")"
echo "idle test: $(wc -l <<<"$mapped") libraries mapped at idle, none that a Print or a password needs"
exit 0
