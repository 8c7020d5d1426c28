# Convenience targets over CMake. `make` builds the program and `make install PREFIX=...`
# (default /usr/local) installs it with its manual page, documents and desktop entries; both
# only check for the Debian packages building the program needs, and name the missing ones.
# `make run` builds and starts the program (the tests and their libraries are left out);
# `make test` builds and runs the tests in the same build folder, so nothing built for
# `make run` is built again; `make test-sanitize` runs them with ASan and UBSan. These first
# install the packages they need and this machine lacks (tools/install-packages.sh), following
# the build: WINDOW=OFF builds without the window (no SDL2), DESKTOP_TESTS=OFF leaves out what
# the tests on a browser, a virtual display and xterm need (those tests then say they were
# skipped). `make package` builds the Debian packages from debian/ with dpkg-buildpackage
# ($(BUILD)/package/ironmaw_<version>_<arch>.deb and its -dbgsym package).
BUILD ?= build
ASAN_BUILD ?= build-asan
WERROR ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The tests mostly wait on programs they run, so ctest runs more of them than there are cores:
# twice the cores, at least 8.
TEST_JOBS ?= $(shell n=$$(( 2 * $$(nproc 2>/dev/null || echo 2) )); echo $$(( n < 8 ? 8 : n )))
PREFIX ?= /usr/local
PACKAGES = tools/install-packages.sh
# More CMake settings for the build folder, such as -DCMAKE_CXX_COMPILER=clang++.
CMAKE_ARGS ?=
WINDOW ?= $(if $(findstring IRONMAW_WINDOW=OFF,$(CMAKE_ARGS)),OFF,ON)
DESKTOP_TESTS ?= ON
# The purposes of tools/packages.txt that the program and the tests need, as configured.
RUN_NEEDS = run $(if $(filter OFF,$(WINDOW)),,window)
TEST_NEEDS = $(RUN_NEEDS) test $(if $(filter OFF,$(WINDOW)),,test-window) \
             $(if $(filter OFF,$(DESKTOP_TESTS)),,desktop)
# `make` and `make install` only check; the commands below install what is missing.
SETUP = --check
run test test-sanitize soak bench fuzz: SETUP =

.PHONY: all run test test-sanitize configure configure-program install package reproducible clean

# CMake's configure step, quiet. When it stops for a missing library, only the line naming the
# package to install is shown.
define configure
	@log=$$(mktemp); if cmake $(1) >/dev/null 2>$$log; then rm -f $$log; else \
	  grep '^ironmaw needs' $$log || cat $$log; rm -f $$log; exit 1; fi
endef

all: configure-program
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@$(PACKAGES) $(SETUP) $(TEST_NEEDS)
	$(call configure,-S . -B $(BUILD) -DIRONMAW_WERROR=$(WERROR) -DIRONMAW_TESTS=ON -DIRONMAW_WINDOW=$(WINDOW) $(CMAKE_ARGS))

# The program alone: configured without the tests, which need GoogleTest and libvterm.
configure-program:
	@$(PACKAGES) $(SETUP) $(RUN_NEEDS)
	$(call configure,-S . -B $(BUILD) -DIRONMAW_WERROR=$(WERROR) -DIRONMAW_TESTS=OFF -DIRONMAW_WINDOW=$(WINDOW) -DCMAKE_INSTALL_BINDIR=bin $(CMAKE_ARGS))

run: configure-program
	cmake --build $(BUILD) --target ironmaw -j $(JOBS)
	$(BUILD)/ironmaw

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

test-sanitize:
	@$(PACKAGES) $(SETUP) $(TEST_NEEDS)
	$(call configure,-S . -B $(ASAN_BUILD) -DIRONMAW_SANITIZE=ON -DIRONMAW_WERROR=$(WERROR) -DIRONMAW_WINDOW=$(WINDOW) -DCMAKE_BUILD_TYPE=Debug)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(TEST_JOBS)

install: configure-program
	cmake --build $(BUILD) -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages, as a distribution builds them (debian/rules, the distribution's flags,
# the tests run after the build), from a copy of the source tree in $(BUILD)/package;
# dpkg-buildpackage names any missing build dependency. `make reproducible` builds them twice,
# in two folders (without the tests, which change nothing packaged), and compares the bytes.
package:
	@$(PACKAGES) --check package
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" tools/build-package.sh $(BUILD)/package

reproducible:
	@$(PACKAGES) --check package
	DEB_BUILD_OPTIONS="parallel=$(JOBS) nocheck $(DEB_BUILD_OPTIONS)" tools/check-reproducible.sh $(BUILD)/reproducible

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Speed and robustness. `make bench` runs the benchmarks and measures the real program in a
# pseudo-terminal; `make fuzz FUZZ_SECONDS=60` runs every fuzz target for that long from its
# seed corpus (new inputs go to $(FUZZ_BUILD)/corpus, crashes to $(FUZZ_BUILD)); `make soak`
# runs the million-key soak in the sanitizer build; `make faults` the signal and hang-up tests.
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS ?= $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/*_fuzz.cpp))

.PHONY: bench fuzz soak faults web test-web

bench: configure
	@$(PACKAGES) $(SETUP) ci
	cmake --build $(BUILD) --target ironmaw -j $(JOBS)
	$(call configure,-S . -B $(BENCH_BUILD) -DIRONMAW_BENCH=ON -DIRONMAW_TESTS=OFF -DCMAKE_BUILD_TYPE=Release)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@set -e; for b in $(BENCH_BUILD)/*_bench; do echo "== $$b"; $$b; done
	python3 bench/measure.py --program $(BUILD)/ironmaw
	python3 bench/measure.py --program $(BUILD)/ironmaw --startup

fuzz:
	@$(PACKAGES) $(SETUP) $(RUN_NEEDS) ci
	$(call configure,-S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DIRONMAW_FUZZ=ON -DIRONMAW_TESTS=OFF)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for f in $(FUZZERS); do \
	  seeds=fuzz/corpus/$${f%_fuzz}; [ -d $$seeds ] || seeds=; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f; \
	  echo "== $$f for $(FUZZ_SECONDS) s"; \
	  ./$(FUZZ_BUILD)/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/$$f- $(FUZZ_BUILD)/corpus/$$f $$seeds; \
	done

soak:
	@$(PACKAGES) $(SETUP) $(TEST_NEEDS)
	$(call configure,-S . -B $(ASAN_BUILD) -DIRONMAW_SANITIZE=ON -DIRONMAW_WERROR=$(WERROR) -DIRONMAW_WINDOW=$(WINDOW) -DCMAKE_BUILD_TYPE=Debug)
	cmake --build $(ASAN_BUILD) --target shell_tests -j $(JOBS)
	./$(ASAN_BUILD)/shell_tests --gtest_filter='SoakTest.*'

faults: configure
	cmake --build $(BUILD) --target terminal_tests -j $(JOBS)
	./$(BUILD)/terminal_tests --gtest_filter='FaultsTest.*'

# The program in a web page: $(WEB_BUILD)/ironmaw.html, one self-contained file (emscripten).
# `make test-web` runs the page in headless Chromium against the native program's screens.
# emscripten's optimiser runs acorn under node, from Debian's node modules folder.
WEB_BUILD ?= build-web
WEB_NODE_PATH = $(if $(NODE_PATH),$(NODE_PATH):)/usr/share/nodejs

web:
	@$(PACKAGES) web
	$(call configure,-S src/web/page -B $(WEB_BUILD) -DIRONMAW_WERROR=$(WERROR) -DCMAKE_TOOLCHAIN_FILE=$$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake)
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) -j $(JOBS)

test-web: SETUP =
test-web: configure web
	cmake --build $(BUILD) --target ironmaw page_reference key_table_rows -j $(JOBS)
	IRONMAW_PAGE=$(WEB_BUILD)/ironmaw.html IRONMAW_NATIVE=$(BUILD) node --test tests/web/
