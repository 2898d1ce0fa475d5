#!/bin/sh
# The real game in a window under Xvfb: an Unlimited run whose window is unmapped for 6 s of
# real time, then mapped again, stands paused: its chrono holds what it had before the window
# went, and the pause overlay waits for the player. Usage: pause_in_background.sh AERODASH
set -eu
game=$1
command -v xdotool >/dev/null || { echo "skipped: xdotool is missing (Debian package xdotool)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for key in "AlreadyPlay int 1" "Plane string SpowithF1Camel" "SpeedCur float 4.5" \
           "ReactivityCur float 6" "GameMode int 0" "Difficulty string Normal" \
           "ControllerMode int 1"; do
    # shellcheck disable=SC2086
    "$game" --save "$work/save.db" save set $key >/dev/null
done
"$game" --save "$work/save.db" --scene Race_Unlimited --autopilot --seconds 12 \
    --dump "$work/dump.json" --events "$work/events.jsonl" &
pid=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --name Aerodash 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no game window appeared"; kill "$pid"; exit 1; }
sleep 2
xdotool windowunmap "$window"
sleep 6
xdotool windowmap "$window"
wait "$pid"
python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
run = dump["run"]
texts = [e.get("text") for e in dump["elements"] if "/Pause" in e["path"] and e.get("text")]
print("run", run, "overlay", texts)
# The window was up for about 2 s of flight before it went; 12 s went by in all.
assert not run["dead"], run
assert 0.5 < run["chrono"] < 4.0, f"the chrono went on while the window was hidden: {run}"
assert texts == ["Paused", "RESUME", "MENU"], texts
PY
