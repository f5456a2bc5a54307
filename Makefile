# The two commands of the quick start, and a few for development.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run check test test-sanitize fuzz-build fuzz-replay fuzz bench package screenshot format format-check tidy clean windows test-windows

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Sets everything up, builds, and starts the program.
run: build
	$(BUILD)/app/tovrel

# The test suite alone.
check: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# Sets everything up, builds, and runs every test, with each fuzzer's seed inputs.
test: check fuzz-replay

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) check BUILD=build-sanitize CMAKE_FLAGS="-DTOVREL_SANITIZE=ON $(CMAKE_FLAGS)"

# The libFuzzer targets, built with clang in build-fuzz.
FUZZERS = TextOperationsFuzzer NamePlanFuzzer
FUZZ_SECONDS ?= 600
fuzz-build: setup
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DTOVREL_FUZZ=ON -DTOVREL_BUILD_APP=OFF \
	  -DTOVREL_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)

# Each fuzzer replays its seed inputs in fuzz/seeds once: the same inputs every time, so
# that no change can fail the tests by chance. Exploring new inputs is `make fuzz`.
fuzz-replay: fuzz-build
	for f in $(FUZZERS); do \
	  build-fuzz/fuzz/$$f -runs=0 -print_final_stats=0 -artifact_prefix=build-fuzz/ \
	    fuzz/seeds/$$f || exit 1; \
	done

# Each fuzzer for FUZZ_SECONDS (default ten minutes).
fuzz: fuzz-build
	for f in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$f && \
	  build-fuzz/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ \
	    build-fuzz/corpus/$$f fuzz/seeds/$$f || exit 1; \
	done

# The benchmark: on a virtual X server when there is one to start, else offscreen.
BENCH_FLAGS ?=
bench: build
	if command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x800x24" $(BUILD)/bench/tovrel_bench $(BENCH_FLAGS); \
	else \
	  $(BUILD)/bench/tovrel_bench $(BENCH_FLAGS); \
	fi

# An installable Debian package in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

# docs/window.png, taken on a virtual X server.
screenshot: build
	bash scripts/screenshot.sh $(BUILD)/app/tovrel

# The Windows program, cross-built with mingw-w64 into build-windows.
windows:
	bash scripts/setup-windows.sh
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS)
	cmake --build build-windows -j $(JOBS)

# The Windows program's tests, through Wine.
test-windows: windows
	bash scripts/test-windows.sh build-windows

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The naming rules and the bound on each function's complexity of .clang-tidy, over the
# program's own sources (the build's compile_commands.json says how each is compiled).
tidy: build
	git ls-files 'util/*.cpp' 'rename/*.cpp' 'platform/*.cpp' 'app/*.cpp' | \
	  xargs -P $(JOBS) -n 2 clang-tidy-14 -p $(BUILD) --quiet

# Fails when a source is not as clang-format writes it.
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-fuzz build-windows bench-files
