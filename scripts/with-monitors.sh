#!/usr/bin/env bash
# Runs a command on an X display (scripts/with-display.sh) split into
# monitors, side by side from the left, as RandR reports a laptop and the
# monitor beside it; the first takes the display's output. Each is named and
# sized NAME=WIDTHxHEIGHT (96 dots per inch), with @SCALE where Qt draws on
# it at another scale than 1 (QT_SCREEN_SCALE_FACTORS, by name, as a desktop
# sets it for a laptop at 200% beside a monitor at 100%). A test changes them
# afterwards with xrandr --setmonitor and --delmonitor, as a monitor is
# unplugged or a resolution changed.
#   with-monitors.sh NAME=WxH[@SCALE] [NAME=WxH[@SCALE]...] -- COMMAND [ARGUMENT...]
set -euo pipefail
monitors=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do monitors+=("$1"); shift; done
shift
x=0
output=screen
scales=
for monitor in "${monitors[@]}"; do
  name=${monitor%%=*} size=${monitor#*=}
  scale=1
  case "$size" in *@*) scale=${size#*@} size=${size%@*} ;; esac
  scales=${scales:+$scales;}$name=$scale
  width=${size%x*} height=${size#*x}
  xrandr --setmonitor "$name" "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+$x+0" "$output" >/dev/null
  x=$((x + width))
  output=none
done
export QT_SCREEN_SCALE_FACTORS=$scales
exec "$@"
