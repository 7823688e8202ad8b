# Dovra's front door. `make test` installs what is missing, builds and runs every test;
# `make demo` runs the bundled show.
BUILD ?= build
BUILD_ASAN ?= build-asan
CMAKE_FLAGS ?=

.PHONY: all deps configure build test demo clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

demo: build
	@if [ ! -f examples/demo/dovra.ini ]; then echo "The demo show is not there yet."; exit 1; fi
	@cd examples/demo && ../../$(BUILD)/dovra

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN)
