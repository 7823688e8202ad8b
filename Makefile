# Dovra's front door. `make test` installs what is missing, builds and runs every test, once
# as built for the kiosk and once under AddressSanitizer and UndefinedBehaviorSanitizer (and,
# in CI, runs the fuzzers too); `make demo` runs the bundled show.
BUILD ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 60
SOAK_EVENTS ?= 100000
BUILD_BENCH ?= build-bench
# The demo's own build: the player alone, so it needs none of the tests' or authors' libraries.
BUILD_DEMO ?= build-demo
# Medians of five runs by default; BENCH_ARGS adds to them (e.g. --benchmark_format=json).
BENCH_DEFAULT_ARGS = --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
BENCH_ARGS ?=

# Any sanitizer report ends the test that made it with a failure, leaks included.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Extra ctest options for the sanitizer run, e.g. `-LE real_window` to leave out the tests
# in a real X window; by default every test runs in both builds.
SANITIZER_CTEST_FLAGS ?=

.PHONY: all deps deps-player deps-bench configure build configure-asan build-asan test \
	test-plain test-asan fuzz soak bench demo check-demo clean

all: build

# What tools/install-deps.sh installs: everything the full build and its tests need, or
# only what the player or the benchmarks need.
deps:
	@tools/install-deps.sh test

deps-player deps-bench: deps-%:
	@tools/install-deps.sh $*

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD)

configure-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DDOVRA_SANITIZE=ON $(CMAKE_FLAGS) > $(BUILD_ASAN).configure.log || (cat $(BUILD_ASAN).configure.log; exit 1)

build-asan: configure-asan
	@cmake --build $(BUILD_ASAN)

test: test-plain test-asan
	@if [ "$$CI" = true ]; then \
		$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(CI_FUZZ_SECONDS); \
	else \
		echo "Fuzzers not run outside CI; \`make fuzz\` runs them."; \
	fi

test-plain: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

test-asan: build-asan
	@$(SANITIZER_ENV) ctest --test-dir $(BUILD_ASAN) --output-on-failure -j2 $(SANITIZER_CTEST_FLAGS)

# The fuzzers need clang and libFuzzer; each runs FUZZ_SECONDS on a corpus made from the seeds.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DDOVRA_FUZZ=ON -DDOVRA_TESTS=OFF \
		-DDOVRA_WERROR=ON $(CMAKE_FLAGS) > $(BUILD_FUZZ).configure.log || (cat $(BUILD_FUZZ).configure.log; exit 1)
	@cmake --build $(BUILD_FUZZ) --target fuzz_script fuzz_picture
	@fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

# The long soak: the show driven by SOAK_EVENTS random clicks and keys.
soak: configure
	@cmake --build $(BUILD) --target soak_tests
	@DOVRA_SOAK_EVENTS=$(SOAK_EVENTS) $(BUILD)/tests/soak_tests

# The paint path's benchmark, in a build of its own: a table of figures, then PaintPage's
# ratios to SDL's and stb_image's loaders and to reading the file. It is built as the
# packages are (RelWithDebInfo, -O2): figures from -O3 described code no station runs.
bench: deps-bench
	@cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVRA_BENCH=ON \
		-DDOVRA_TESTS=OFF $(CMAKE_FLAGS) > $(BUILD_BENCH).configure.log || (cat $(BUILD_BENCH).configure.log; exit 1)
	@cmake --build $(BUILD_BENCH) --target dovra_bench >&2
	@$(BUILD_BENCH)/bench/dovra_bench $(BENCH_DEFAULT_ARGS) $(BENCH_ARGS)

# Only the player is configured and built, in a build of its own: the demo needs nothing else.
demo: deps-player
	@cmake -S . -B $(BUILD_DEMO) -G Ninja -DDOVRA_KIOSK=OFF -DDOVRA_AUTHORING=OFF -DDOVRA_TESTS=OFF $(CMAKE_FLAGS) \
		> $(BUILD_DEMO).configure.log || (cat $(BUILD_DEMO).configure.log; exit 1)
	@cmake --build $(BUILD_DEMO) --target dovra
	@cd examples/demo && ../../$(BUILD_DEMO)/dovra

# Installing: PREFIX (default /usr/local) and DESTDIR as usual, e.g.
# `make install PREFIX=/usr DESTDIR=/tmp/stage`. `make package` writes the Debian packages,
# dovra_VERSION_ARCH.deb for stations and dovra-author_VERSION_ARCH.deb for authors' machines,
# into $(BUILD).
PREFIX ?= /usr/local
.PHONY: install package check-demo

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cmake --build $(BUILD) --target package

# The authors' checker on the demo show, with the show's map written beside the build.
check-demo: configure
	@cmake --build $(BUILD) --target dovra-check
	@$(BUILD)/dovra-check --map $(BUILD)/demo-map.svg examples/demo
	@echo "Map written to $(BUILD)/demo-map.svg"

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_BENCH) $(BUILD_DEMO)
