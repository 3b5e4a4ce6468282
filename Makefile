# Thin front over CMake and CTest.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# More CMake options for the build directory, e.g. "-DBUILD_TESTING=OFF -DTOLVEK_BENCH=OFF"
# to build and install the programs without GoogleTest and Google Benchmark.
CMAKE_FLAGS ?=

# Written only when a configure succeeded: a failed one leaves no cache
# behind, so the next make configures again and shows the real error.
CONFIGURED = $(BUILD)/.configured
configure = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) $(1) && touch $(CONFIGURED) || { \
	    rm -f $(BUILD)/CMakeCache.txt $(CONFIGURED); \
	    echo "make: configuring $(BUILD) failed (the error is above); fix its cause and run make again" >&2; \
	    exit 1; }

.PHONY: all setup build programs demo test install clean

all: build

# Installs the Debian packages that are missing (tools/setup.sh says which).
setup:
	@tools/setup.sh

$(CONFIGURED):
	@$(call configure)

build: $(CONFIGURED)
	cmake --build $(BUILD) -j $(JOBS)

# The five programs (and their man pages) and the library, without the tests and benchmarks.
programs: $(CONFIGURED)
	cmake --build $(BUILD) --target programs -j $(JOBS)

# The demo shows only its own lines: the build's output goes to
# $(BUILD)/build.log and is shown only when the build fails.
demo: setup
	@mkdir -p $(BUILD)
	@$(MAKE) --no-print-directory programs > $(BUILD)/build.log 2>&1 || { \
	    cat $(BUILD)/build.log; \
	    echo "make demo: the build failed; its output is above and in $(BUILD)/build.log" >&2; \
	    exit 1; }
	@tools/demo.sh $(BUILD)

test: setup
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install:
	@$(call configure,-DCMAKE_INSTALL_PREFIX=$(PREFIX))
	cmake --build $(BUILD) --target programs -j $(JOBS)
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
