# Two commands: `make demo` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
GENERATOR := Ninja
# Line tables only: enough for backtraces and sanitizer reports, and the test
# build compiles a quarter faster and links several times faster than with
# full debug information. `make DEBUG_INFO=-g ...` for a debugger session.
DEBUG_INFO ?= -g1

.PHONY: all deps configure build test format-check demo clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=$(DEBUG_INFO) -DZUVERA_WERROR=ON

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

format-check: deps
	@./scripts/check-format

test: format-check build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

demo: build
	@./scripts/make-demo $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
