# Thin front over CMake and CTest.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# More CMake options for the build directory, e.g. "-DBUILD_TESTING=OFF -DTOLVEK_BENCH=OFF"
# to build and install the programs without GoogleTest and Google Benchmark.
CMAKE_FLAGS ?=

.PHONY: all build programs demo test install clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The five programs (and their man pages), without the tests and benchmarks.
programs: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target programs -j $(JOBS)

# The demo shows only its own lines: the build's output goes to
# $(BUILD)/build.log and is shown only when the build fails.
demo:
	@mkdir -p $(BUILD)
	@$(MAKE) --no-print-directory programs > $(BUILD)/build.log 2>&1 || { \
	    cat $(BUILD)/build.log; \
	    echo "make demo: the build failed; its output is above and in $(BUILD)/build.log" >&2; \
	    exit 1; }
	@tools/demo.sh $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target programs -j $(JOBS)
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
