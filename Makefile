# Quick start: `make run` and `make test`. Everything else is for developers.
WEB := build/web
WEBBUILD := build/web-cmake

.PHONY: all deps build build-sanitize web run test test-release test-sanitize fuzz fuzz-short bench soak differential profile-kills install repeat pictures deb golden clean

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
RELEASE := build/release
SANITIZE := build/sanitize
FUZZBUILD := build/fuzz
DEBBUILD := build/deb
# The three builds are CMakePresets.json's release, sanitize and fuzz, whose
# folders are the three above; warnings are errors in each, while a
# packager's build leaves them off.
CMAKE_FLAGS := --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
# `make test` is the CI run: a test that cannot run there fails instead of skipping.
CTEST := CI=$${CI:-1} ctest --output-on-failure -j $(JOBS)

all: build

deps:
	@scripts/install-deps

$(RELEASE)/build.ninja: CMakeLists.txt CMakePresets.json | deps
	@cmake $(CMAKE_FLAGS) >/dev/null

# The prefix the release build was configured for, empty before the first.
built_prefix = $(shell sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' $(RELEASE)/CMakeCache.txt 2>/dev/null)

# The prefix is compiled in (install_paths.h names the installed help folder),
# so a PREFIX given to `make build` that differs from the build's configures it
# again; without one the build keeps the prefix it has.
build: deps $(RELEASE)/build.ninja
	@if [ "$(origin PREFIX)" != file ] && [ "$(built_prefix)" != "$(PREFIX)" ]; then \
		cmake $(CMAKE_FLAGS) >/dev/null; fi
	@cmake --build $(RELEASE) -j $(JOBS)
	@touch $(RELEASE)/.made

# The page: the saver compiled with emscripten, in build/web. Debian's
# emscripten optimises with node-acorn, which node finds only on NODE_PATH.
web: build
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B $(WEBBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DGYRELLES_FONT_TABLE_TOOL=$(abspath $(RELEASE))/make_font_table -DGYRELLES_WEB_OUTPUT=$(abspath $(WEB)) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEBBUILD) -j $(JOBS)

run: build
	@scripts/run

test: test-release test-sanitize fuzz-short

test-release: build web
	@cd $(RELEASE) && $(CTEST)

build-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)

SANITIZER_OPTIONS := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
test-sanitize: build-sanitize
	@cd $(SANITIZE) && $(SANITIZER_OPTIONS) $(CTEST)

$(FUZZBUILD)/build.ninja: CMakeLists.txt CMakePresets.json | deps
	@cmake --preset fuzz >/dev/null

# A short fuzzing run for every target, part of `make test`; `make fuzz` runs long.
fuzz-short: $(FUZZBUILD)/build.ninja
	@cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz_targets
	@scripts/fuzz $(FUZZBUILD) 20

fuzz: $(FUZZBUILD)/build.ninja
	@cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz_targets
	@scripts/fuzz $(FUZZBUILD) 600

bench: build
	@scripts/bench $(RELEASE)
	@echo "bench: to refresh bench/RESULTS.md, replace a block's figures with these, dated, with the commit (git log -1 --format='%h %cs')"

# Fifty virtual days of the saver on a small screen, across two wraps of the
# tick count; a short version runs in `make test`. SOAK_HOURS=48 for a shorter one.
SOAK_HOURS ?= 1200
soak: build
	@start=$$(date +%s); \
	GYRELLES_SOAK_HOURS=$(SOAK_HOURS) $(RELEASE)/tests/test_scene --gtest_filter='*Soak*' && \
	echo "soak: $(SOAK_HOURS) virtual hours in $$(( $$(date +%s) - start )) s"

# The batched wide-line fill against the fill it replaced, at length: a million
# random capsules and minutes of whole scenes; short versions run in `make test`.
differential: build
	@GYRELLES_CAPSULE_ROUNDS=1000000 $(RELEASE)/tests/test_win16_gdi --gtest_filter='CapsuleUnion.*'
	@GYRELLES_SCENE_SECONDS=120 $(RELEASE)/tests/test_scene --gtest_filter='*BothWays*'

# A profile writer killed at any moment of its writes, each run a fresh test
# process, KILL_RUNS times, in the file system of TMPDIR: a disk by default,
# `make profile-kills TMPDIR=/dev/shm` for a tmpfs.
KILL_RUNS ?= 1000
profile-kills: build
	@passed=0; for run in $$(seq $(KILL_RUNS)); do \
		$(RELEASE)/tests/test_win16_kernel --gtest_filter='SharedProfile.AWriterKilledAtAnyMoment*' >$(RELEASE)/profile-kills.log 2>&1 && \
		passed=$$((passed + 1)) || cat $(RELEASE)/profile-kills.log; done; \
	echo "profile-kills: $$passed of $(KILL_RUNS) runs passed on $$(findmnt -n -o FSTYPE -T $${TMPDIR:-/tmp})"; \
	[ $$passed -eq $(KILL_RUNS) ]

# `make build PREFIX=/usr; make install PREFIX=/usr DESTDIR=/tmp/stage`.
# Installing never builds, so `sudo make install` leaves no file of root's in
# the build: it installs what `make build` made (its stamp .made is newer than
# every source), for the prefix it was built for, and stops otherwise.
install:
	@if [ ! -e $(RELEASE)/.made ] || \
		[ -n "$$(find src docs packaging CMakeLists.txt -type f -newer $(RELEASE)/.made -print -quit)" ]; then \
		echo "make install: nothing up to date is built in $(RELEASE); run \`make build\` first" >&2; exit 1; fi
	@if [ "$(origin PREFIX)" != file ] && [ "$(built_prefix)" != "$(PREFIX)" ]; then \
		echo "make install: $(RELEASE) is built for $(built_prefix); run \`make build PREFIX=$(PREFIX)\` first" >&2; \
		exit 1; fi
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE)

# `make repeat TEST=regex N=50 BUILD=sanitize`: runs the tests that match
# (every end-to-end test by default) N times in the release build, or the
# sanitizer build with BUILD=sanitize, and says how many rounds each failed.
TEST ?= ^e2e\.
N ?= 20
BUILD ?= release
repeat: $(if $(filter sanitize,$(BUILD)),build-sanitize,build)
	@$(if $(filter sanitize,$(BUILD)),$(SANITIZER_OPTIONS)) \
		scripts/repeat $(if $(filter sanitize,$(BUILD)),$(SANITIZE),$(RELEASE)) '$(TEST)' $(N) $(JOBS)

# The README's GIF and PNG, recorded by the built gyrelles.
pictures: build
	@scripts/pictures $(RELEASE) docs/pictures

# The Debian package, built from a copy of the tracked files in build/deb; the
# .deb lands in build/deb. Needs the packages of debian/control's Build-Depends.
deb:
	@JOBS=$(JOBS) scripts/deb $(DEBBUILD)

# Rewrites the golden pictures in tests/ from what the code draws now (every
# test with "Golden" in its name); look at each changed picture before committing.
golden: build
	@cd $(RELEASE) && GYRELLES_UPDATE_GOLDEN=1 ctest --output-on-failure -j $(JOBS) -R Golden

clean:
	rm -rf build
