# Quick start: `make run` and `make test`. Everything else is for developers.
.PHONY: all deps build run test test-release test-sanitize fuzz fuzz-short bench soak golden clean

JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
FUZZBUILD := build/fuzz
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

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
	@cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGYRELLES_SANITIZE=ON -DGYRELLES_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	@cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

$(FUZZBUILD)/build.ninja: CMakeLists.txt | deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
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

# Many virtual hours of the saver on a small screen; a short version runs in `make test`.
soak: build
	@GYRELLES_SOAK_HOURS=48 $(RELEASE)/tests/test_scene --gtest_filter='*Soak*'

# Rewrites the golden pictures in tests/ from what the code draws now (every
# test with "Golden" in its name); look at each changed picture before committing.
golden: build
	@cd $(RELEASE) && GYRELLES_UPDATE_GOLDEN=1 ctest --output-on-failure -j $(JOBS) -R Golden

clean:
	rm -rf build
