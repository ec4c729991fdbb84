# Shared by the x11_*.sh runs: a private Xvfb with a free display number, a
# private settings folder and runtime folder, programs in the background, and
# screenshots. Sourced, not run; everything it starts ends with the script.

bin="${GYRELLES_BINARY_DIR:?}"
gyr="$bin/gyr"
gyrelles="$bin/gyrelles"
window_tool="$bin/tests/x11_window_tool"

source "$(dirname "${BASH_SOURCE[0]}")/lib_require.sh"
require Xvfb xdotool xwd convert compare identify
for program in "$gyr" "$gyrelles" "$window_tool"; do
    [ -x "$program" ] || cannot_run "$program is not built"
done

work=$(mktemp -d)
background=()
xvfb_pid=

cleanup() {
    local pid
    for pid in "${background[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    # Gone before their folder goes: a program still writing there (a window
    # manager's settings) would leave it half removed.
    for pid in "${background[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$xvfb_pid" ]; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    # A daemon that a program's session bus started (xfwm4's xfconfd) may
    # still be writing its last files into the run's folder as it exits.
    local tries=50
    until rm -rf "$work" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { rm -rf "$work"; break; }
        sleep 0.1
    done
}
trap cleanup EXIT

finish() {
    [ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
    echo "all passed"
}

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export GYRELLES_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset XSCREENSAVER_WINDOW GYRELLES_TIMER_MS GYRELLES_X11_SHM

# start_xvfb WIDTHxHEIGHT: a server of its own, on the first free display
# number, which it reports once it accepts connections.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -br -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local waited=0
    until [ -s "$work/display" ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 200 ] || { cat "$work/xvfb.log" >&2; cannot_run "Xvfb did not start"; }
    done
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# settings KEY=VALUE...: the saver's section of control.ini.
settings() {
    {
        echo "[Screen Saver.Gyrelle]"
        local pair
        for pair in "$@"; do echo "$pair"; done
    } >"$work/home/control.ini"
}

# profile_section SECTION: the KEY=VALUE lines of that section of
# control.ini, read with awk rather than with our own code.
profile_section() {
    awk -v section="[$1]" '/^\[/ { inside = ($0 == section); next } inside && /=/ { print }' "$work/home/control.ini"
}

# start NAME COMMAND...: runs the command in the background; its process id
# goes into the variable NAME.
start() {
    local name=$1
    shift
    "$@" &
    background+=($!)
    printf -v "$name" '%s' "$!"
}

# running PID: the process is alive, neither a zombie nor gone. Its status is
# read once: a zombie reaped between two looks at /proc would otherwise read
# as alive, its status file gone under a folder that was still there.
running() {
    local state
    state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# ended PID SECONDS: true when the process ends within the time; its exit code
# is then in $status.
ended() {
    local pid=$1 tenths=$(($2 * 10))
    while running "$pid" && [ "$tenths" -gt 0 ]; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    running "$pid" && return 1
    status=0
    wait "$pid" || status=$?
    return 0
}

# shot FILE [WINDOW [AREA]]: a screenshot of the screen, or of one window, as
# PNG; with an area (WxH+X+Y), only that part of it.
shot() {
    local source=(-root)
    [ -n "${2:-}" ] && source=(-id "$2")
    if [ -n "${3:-}" ]; then
        xwd "${source[@]}" -silent | convert xwd:- -crop "$3" +repage "$1"
    else
        xwd "${source[@]}" -silent | convert xwd:- "$1"
    fi
}

black() {
    [ "$(convert "$1" -format '%[fx:maxima.intensity]' info:)" = 0 ]
}

differ() {
    ! compare -metric AE "$1" "$2" null: >/dev/null 2>&1
}

# drawn FILE [WINDOW [AREA]]: waits up to fifteen seconds for a screenshot
# that is not all black and leaves it in FILE.
drawn() {
    local tries=0
    while [ "$tries" -lt 30 ]; do
        shot "$1" "${2:-}" "${3:-}"
        black "$1" || return 0
        sleep 0.5
        tries=$((tries + 1))
    done
    return 1
}

# The runs of programs that say what happens, one line each, on the standard
# output they write to "$work/said", and that are checked by the colours of
# screenshots at known points. Each waits by polling, with a time limit.

# within TENTHS COMMAND...: runs the command every tenth of a second until it
# succeeds, at most that many times; false when it never did.
within() {
    local tries=$1
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# said LINE: waits up to ten seconds for the program to say the line.
said() { within 100 grep -qxF "$1" "$work/said"; }

# said_starting PREFIX: waits up to ten seconds for a line that starts so and
# prints the last such line.
said_starting() {
    within 100 grep -q "^$1" "$work/said" || return 1
    grep "^$1" "$work/said" | tail -n 1
}

# focused_ours: says the id of the window of ours on the desktop that has the
# keyboard focus; false when the focus is elsewhere.
focused_ours() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
    xdotool search --onlyvisible --classname '^gyrelles$' 2>/dev/null | grep -qxF "$focus" || return 1
    echo "$focus"
}

# focused_dialog: waits up to ten seconds for a window of ours on the desktop
# that has the keyboard focus, and says its id.
focused_dialog() { within 100 focused_ours; }

# colour FILE X Y: the pixel as RRGGBB.
colour() {
    convert "$1" -depth 8 -format "%[hex:u.p{$2,$3}]" info: | cut -c1-6
}

# showing FILE X Y COLOUR [X Y COLOUR...]: a screenshot, left in FILE, has
# each colour at its point.
showing() {
    local file=$1
    shift
    shot "$file" || return 1
    while [ $# -ge 3 ]; do
        [ "$(colour "$file" "$1" "$2")" = "$3" ] || return 1
        shift 3
    done
}

# shot_showing FILE X Y COLOUR [X Y COLOUR...]: waits up to ten seconds for a
# screenshot with every colour at its point and leaves it in FILE. Give it
# every point that the checks after it read, so that none of them looks at a
# part of the screen that has not been drawn yet.
shot_showing() { within 100 showing "$@"; }

# expect FILE WHAT X Y COLOUR...: each point has its colour.
expect() {
    local file=$1 what=$2
    shift 2
    while [ $# -ge 3 ]; do
        local found
        found=$(colour "$file" "$1" "$2")
        [ "$found" = "$3" ] || fail "$what: ($1, $2) is $found, not $3"
        shift 3
    done
}

# only_windows FILE WHAT RECT...: painted over the rectangles (x0,y0 x1,y1,
# both included) in the root's colour ($root_colour), the screenshot has no
# other colour: nothing of ours lies outside the windows.
only_windows() {
    local file=$1 what=$2 draw=()
    shift 2
    local rect
    for rect in "$@"; do draw+=(-draw "rectangle $rect"); done
    local colours
    colours=$(convert "$file" -fill "#$root_colour" "${draw[@]}" -depth 8 -format '%k %[hex:u.p{0,0}]' info:)
    [ "${colours:0:8}" = "1 $root_colour" ] || fail "$what: something besides the windows is on the screen ($colours)"
}
