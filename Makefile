# Quick start: `make run` and `make test`. Everything else is for developers.
.PHONY: all deps build run test test-release test-sanitize fuzz fuzz-short bench soak differential install pictures deb golden clean

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
RELEASE := build/release
SANITIZE := build/sanitize
FUZZBUILD := build/fuzz
DEBBUILD := build/deb
# Warnings are errors in every build made here; a packager's build leaves them off.
WERROR := -DGYRELLES_WERROR=ON
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
# `make test` is the CI run: a test that cannot run there fails instead of skipping.
CTEST := CI=$${CI:-1} ctest --output-on-failure -j $(JOBS)

all: build

deps:
	@scripts/install-deps

$(RELEASE)/build.ninja: CMakeLists.txt | deps
	@cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) >/dev/null

build: deps $(RELEASE)/build.ninja
	@cmake --build $(RELEASE) -j $(JOBS)

run: build
	@scripts/run

test: test-release test-sanitize fuzz-short

test-release: build
	@cd $(RELEASE) && $(CTEST)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(WERROR) -DGYRELLES_SANITIZE=ON -DGYRELLES_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	@cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(CTEST)

$(FUZZBUILD)/build.ninja: CMakeLists.txt | deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) \
		-DGYRELLES_FUZZ=ON -DGYRELLES_TESTS=OFF -DGYRELLES_BENCH=OFF >/dev/null

# A short fuzzing run for every target, part of `make test`; `make fuzz` runs long.
fuzz-short: $(FUZZBUILD)/build.ninja
	@cmake --build $(FUZZBUILD) -j $(JOBS)
	@scripts/fuzz $(FUZZBUILD) 20

fuzz: $(FUZZBUILD)/build.ninja
	@cmake --build $(FUZZBUILD) -j $(JOBS)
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
	@GYRELLES_CAPSULE_ROUNDS=1000000 $(RELEASE)/tests/test_win16 --gtest_filter='CapsuleUnion.*'
	@GYRELLES_SCENE_SECONDS=120 $(RELEASE)/tests/test_scene --gtest_filter='*BothWays*'

# `make install PREFIX=/usr DESTDIR=/tmp/stage`. The prefix is compiled in
# (install_paths.h names the installed help folder), so a build made for another
# prefix is configured and built again first; with the same prefix, as under
# sudo after `make build`, nothing is rebuilt.
install: build
	@if [ "$$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' $(RELEASE)/CMakeCache.txt)" != "$(PREFIX)" ]; then \
		cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) >/dev/null && cmake --build $(RELEASE) -j $(JOBS); fi
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE)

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
