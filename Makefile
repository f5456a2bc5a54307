# The two commands of the quick start, and a few for development.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run check test test-sanitize fuzz-build fuzz-replay fuzz bench package package-check screenshot format format-check tidy tidy-windows clean windows test-windows bench-windows

# The sets of packages scripts/setup.sh installs for a goal, and whether the goal's build has
# the tests, which need GoogleTest: each goal below names what it needs, and the goals it
# depends on take that over. `make setup SETUP="test bench"` installs sets by name.
SETUP = run
TESTS = OFF
check test: SETUP = test
check test: TESTS = ON
fuzz-build fuzz-replay fuzz: SETUP = fuzz
bench: SETUP = bench
tidy: SETUP = run lint
package package-check: SETUP = package

setup:
	bash scripts/setup.sh $(SETUP)

configure: setup
	cmake -S . -B $(BUILD) -DTOVREL_BUILD_TESTS=$(TESTS) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Installs what building and running need, builds, and starts the program.
run: build
	$(BUILD)/app/tovrel

# The test suite alone.
check: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# Installs what the tests need, builds, and runs every test, with each fuzzer's seed inputs.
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

# An installable Debian package, in a Release build of its own with the flags Debian builds
# its packages with (dpkg-buildflags, as debhelper passes them): fortified libc calls, a
# stack protector, and relocations made read-only once resolved at start-up (relro and
# bindnow). GCC on Debian makes position-independent executables without being asked.
# Fortification goes to level 3 (GCC 12 and glibc 2.34 know it): level 2 checks only calls
# whose buffer sizes the compiler knows, and left every call in this program unchecked;
# level 3 also checks buffers whose sizes are known only at run time, those of
# strings and vectors.
PACKAGE_BUILD ?= build-package
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
FORTIFY_3 = -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3
package: setup
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTOVREL_BUILD_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $(FORTIFY_3) $$($(BUILDFLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/tovrel_*.deb
	cd $(PACKAGE_BUILD) && cpack -G DEB

# The package through lintian, desktop-file-validate and appstreamcli.
package-check: package
	bash scripts/check-package.sh $(PACKAGE_BUILD)/tovrel_*.deb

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

# The Windows program's benchmark, built as `make windows` builds, run through Wine
# (BENCH_FLAGS as for `make bench`: --sizes, --runs, --modes, --dir).
bench-windows: windows
	bash scripts/bench-windows.sh build-windows $(BENCH_FLAGS)

# The Windows program's sources under the same clang-tidy rules, parsed for the mingw-w64
# target with the cross compiler's C++ library.
MINGW_CXX = /usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++
tidy-windows: windows
	bash scripts/setup.sh lint
	git ls-files 'platform-win/*.cpp' 'app-win/*.cpp' | \
	  xargs -P $(JOBS) -n 2 clang-tidy-14 -p build-windows --quiet \
	    --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-isystem$(MINGW_CXX) \
	    --extra-arg=-isystem$(MINGW_CXX)/x86_64-w64-mingw32

# The format goals need no build, so they install their set themselves: one make can run a
# format goal and a goal that builds, and each gets what it needs.
format:
	bash scripts/setup.sh lint
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The naming rules and the bound on each function's complexity of .clang-tidy, over the
# program's own sources (the build's compile_commands.json says how each is compiled).
tidy: build
	git ls-files 'util/*.cpp' 'rename/*.cpp' 'platform/*.cpp' 'app/*.cpp' | \
	  xargs -P $(JOBS) -n 2 clang-tidy-14 -p $(BUILD) --quiet

# Fails when a source is not as clang-format writes it.
format-check:
	bash scripts/setup.sh lint
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-fuzz build-windows build-package bench-files
