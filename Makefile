# The two commands of the quick start, and a few for development.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test test-sanitize package screenshot format clean

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Sets everything up, builds, and starts the program.
run: build
	$(BUILD)/app/tovrel

# Sets everything up, builds, and runs every test.
test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DTOVREL_SANITIZE=ON $(CMAKE_FLAGS)"

# An installable Debian package in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

# docs/window.png, taken on a virtual X server.
screenshot: build
	bash scripts/screenshot.sh $(BUILD)/app/tovrel

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize
