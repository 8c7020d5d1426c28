# Convenience targets over CMake. `make run` builds and starts the program; `make test` builds
# and runs the tests; `make test-sanitize` does the same with ASan and UBSan.
BUILD ?= build
ASAN_BUILD ?= build-asan
WERROR ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test test-sanitize configure clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@cmake -S . -B $(BUILD) -DIRONMAW_WERROR=$(WERROR) >/dev/null

run: configure
	cmake --build $(BUILD) --target ironmaw -j $(JOBS)
	./$(BUILD)/ironmaw

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize:
	@cmake -S . -B $(ASAN_BUILD) -DIRONMAW_SANITIZE=ON -DIRONMAW_WERROR=$(WERROR) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
