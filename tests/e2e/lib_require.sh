# What every whole-program run shares: the tools it needs before it starts,
# its count of failed checks, and a private folder for the programs' settings.
# A run that lacks a tool fails when CI is set (make test sets it), so a
# machine that misses a package cannot pass; only a developer running one test
# by hand sees a skip. Sourced, not run.

# cannot_run REASON: fails under CI, else skips with the exit code CTest takes
# for a skip.
cannot_run() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL: $* (a test that cannot run fails when CI is set)" >&2
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

# require TOOL...: every tool must be on PATH.
require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || cannot_run "$tool is not installed"
    done
}

# fail WHAT: one check failed; the run goes on, and its end reports the count.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# private_home: $work, a folder of the run's own removed when it ends, holding
# the settings folder and the runtime folder the programs are given, so no run
# reads or writes the user's control.ini or instance lock.
private_home() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/home" "$work/runtime"
    export GYRELLES_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    unset XSCREENSAVER_WINDOW GYRELLES_TIMER_MS
}
