# What a whole-program run needs before it starts. A run that lacks a tool
# fails when CI is set (make test sets it), so a machine that misses a package
# cannot pass; only a developer running one test by hand sees a skip.
# Sourced, not run.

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
