# Thin wrapper: everything real is in CMakePresets.json.
PRESET ?= dev
JOBS ?= $(shell nproc)
# make run builds only the programs, optimised (the run preset), unless a
# PRESET is named; ARGS go to the program (make run ARGS="--frontend term").
RUN_PRESET ?= $(if $(filter command line environment,$(origin PRESET)),$(PRESET),run)
ARGS ?=

.PHONY: all deps build run test asan-test bench deb clean

all: build

deps:
	@scripts/setup-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

# Starts the processing program on the shipped sample data in a fresh
# working folder (run/).
run:
	@scripts/run-sample --check $(ARGS)
	@scripts/setup-deps
	cmake --preset $(RUN_PRESET) >/dev/null
	cmake --build --preset $(RUN_PRESET) -j $(JOBS) --target vel72krt rec72krt tr72k-sim polycorder-sim
	scripts/run-sample build/$(RUN_PRESET) $(ARGS)

test: build
	ctest --preset $(PRESET)

asan-test:
	$(MAKE) test PRESET=asan

bench:
	$(MAKE) build PRESET=release
	scripts/run-benchmarks build/release

# The Debian package of the programs (optimised, stripped) in build/deb/,
# checked by lintian when it is installed.
deb:
	@scripts/setup-deps
	cmake --preset run >/dev/null
	cmake --build --preset run -j $(JOBS)
	cpack --config build/run/CPackConfig.cmake -B build/deb
	@if command -v lintian >/dev/null; then lintian build/deb/vel72k_*.deb; fi

clean:
	rm -rf build run
