# Thin wrapper over CMake so that the README's commands stay short.
#   make run    build and start the client on res/ (ARGS="--frames 60 ...")
#   make test   build and run every test (SANITIZE=1 for ASan + UBSan;
#               with CI=true both builds run)
#   make bench  Release build of bench/ and run every benchmark

JOBS     ?= $(shell nproc)
SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD    ?= build/asan
else
BUILD    ?= build/debug
endif
BENCH_BUILD ?= build/release

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DVELA_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)
ifeq ($(CI),true)
ifneq ($(SANITIZE),1)
	@$(MAKE) --no-print-directory test SANITIZE=1 BUILD=build/asan
endif
endif

run: build
	@$(BUILD)/app/vela_client --res res $(ARGS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELA_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do \
	    if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done

clean:
	rm -rf build
