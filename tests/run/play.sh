#!/usr/bin/env bash
# What ./run tells a player when it cannot play, and that the local server and the profile's lock go with the window
# however it ends. The window opens offscreen, so this needs no display. Usage: play.sh PRESET
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)
export ORVN_PRESET=${1:?needs the preset that was built}
scratch=$(mktemp -d)
export XDG_DATA_HOME=$scratch/data
failures=0
holders=()
trap '{ kill "${holders[@]}" && wait; } 2>/dev/null; rm -rf "$scratch"' EXIT
ulimit -c 0  # the crash below is on purpose
# Background jobs get their own process group and keep their signals, as a command typed in a terminal does.
set -m

check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what" >&2
        ((++failures))
    fi
}

# Runs ./run with the given arguments, keeping its status and what it said; it has a minute to give up.
said=""
status=0
run() {
    status=0
    said=$(timeout 60 "$root/run" "$@" 2>&1) || status=$?
}

refused_saying() {
    ((status != 0)) && [[ $said == *"$1"* ]] || {
        echo "status $status, said: $said" >&2
        false
    }
}

# ./run builds what is stale before it does anything else. That happens here once, with no limit but the test's own,
# so that a stale tree is built before the checks, whose minute is for what ./run says and does and not for a build.
"$root/run" build orvn-desktop orvn-server >"$scratch/build.log" 2>&1 || {
    echo "the game could not be built: $(tail -5 "$scratch/build.log")" >&2
    exit 1
}

# --- Plain refusals ---

status=0
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$root/run" 2>&1) || status=$?
check "without a display, ./run says so" refused_saying "there is no display"

unreachable=:4093
if [[ ! -e /tmp/.X11-unix/X${unreachable#:} ]]; then
    status=0
    said=$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=$unreachable timeout 60 "$root/run" 2>&1) || status=$?
    check "with a display that is not there, ./run names it" refused_saying "cannot reach the display $unreachable"
fi

# Holds a port on the loopback address for this script's lifetime, and sets port to its number.
hold_port() {
    local kind=$1
    local ready=$scratch/port-$kind
    /usr/bin/python3 -c '
import socket, sys, time
kind = socket.SOCK_STREAM if sys.argv[1] == "tcp" else socket.SOCK_DGRAM
held = socket.socket(socket.AF_INET, kind)
held.bind(("127.0.0.1", 0))
if kind == socket.SOCK_STREAM:
    held.listen()
open(sys.argv[2], "w").write(str(held.getsockname()[1]))
time.sleep(600)' "$kind" "$ready" >/dev/null 2>&1 &
    holders+=($!)
    until [[ -s $ready ]]; do sleep 0.05; done
    port=$(cat "$ready")
}

hold_port tcp
run server --port "$port" --state "$scratch/server"
check "the server refuses a port that is taken, and says so" refused_saying "port $port is taken"

hold_port udp
run server --port "$port" --state "$scratch/server"
check "the server refuses a port whose room relay's UDP is taken" refused_saying "UDP port $port: it is taken"

# --- Ending the game ---

# The children of a process, as pids.
children_of() {
    local stat
    for stat in /proc/[0-9]*/stat; do
        read -r -a fields 2>/dev/null <"$stat" || continue
        # The name, the second field, is one word here: our programs' names have no spaces.
        [[ ${fields[3]} == "$1" ]] && echo "${fields[0]}"
    done
}

named() {
    local pid
    for pid; do
        [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$name" ]] && echo "$pid"
    done
}

playing=0
server=""
desktop=""
log=$scratch/play.log
start_playing() {
    SDL_VIDEODRIVER=offscreen "$root/run" --profile ends >"$log" 2>&1 &
    playing=$!
    local waited
    for ((waited = 0; waited < 600; ++waited)); do
        local children
        children=$(children_of "$playing")
        server=$(name=orvn-server named $children)
        desktop=$(name=orvn-desktop named $children)
        [[ -n $server && -n $desktop ]] && grep -q "starting ORVN" "$log" && return 0
        kill -0 "$playing" 2>/dev/null || break
        sleep 0.1
    done
    echo "the game did not start: $(cat "$log")" >&2
    return 1
}

# Waits for ./run to end, at most 30 seconds, and keeps its status.
ended() {
    local waited
    for ((waited = 0; waited < 300; ++waited)); do
        kill -0 "$playing" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$playing" 2>/dev/null && echo "./run is still there" >&2 && return 1
    status=0
    wait "$playing" || status=$?
}

nothing_left() {
    local pid left=0
    for pid in "$server" "$desktop"; do
        if kill -0 "$pid" 2>/dev/null; then
            echo "$(cat "/proc/$pid/comm") is left behind" >&2
            kill -KILL "$pid"
            left=1
        fi
    done
    flock -n "$XDG_DATA_HOME/orvn/profiles/ends/lock" true || {
        echo "the profile is still locked" >&2
        left=1
    }
    return "$left"
}

for signal in TERM INT HUP; do
    if start_playing; then
        kill -"$signal" "$playing"
        check "SIG$signal to ./run closes the window" ended
        check "after SIG$signal, the server and the profile's lock are gone too" nothing_left
    else
        check "the game starts for SIG$signal" false
    fi
done

if start_playing; then
    kill -KILL "$desktop"
    check "./run ends when the game crashes" ended
    said=$(cat "$log")
    check "it says how the game stopped" refused_saying "the game stopped on signal KILL"
    check "after a crash, the server and the profile's lock are gone too" nothing_left
else
    check "the game starts for the crash" false
fi

if ((failures)); then
    echo "$failures failed" >&2
    exit 1
fi
