# Two commands: `make demo` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
GENERATOR := Ninja

.PHONY: all deps configure build test format-check demo clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZUVERA_WERROR=ON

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
