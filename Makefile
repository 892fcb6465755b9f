# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
OUT ?= out
# The builds configured here treat warnings as errors, as CI's are;
# WERROR=OFF lets a newer compiler's new warnings through. (`make run`'s own
# first configuration only warns.)
WERROR ?= ON

.PHONY: deps deps-run configure build run test test-sanitize clean package

# What playing needs (scripts/packages/run.txt), and everything besides for
# the tests, the DOS program, the web page and the package.
deps-run:
	@scripts/install-deps.sh run

deps:
	@scripts/install-deps.sh

# Configured again each time, so that packages installed since are found;
# an unchanged configuration regenerates nothing.
configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The main command, run from $(OUT)/: the intro in a window, or, where no
# window can be opened, recorded to $(OUT)/intro.mp4 (it says so). Only the
# command itself is built, from a build folder configured once.
run: deps-run
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target intro
	@mkdir -p $(OUT) && cd $(OUT) && $(abspath $(BUILD))/intro

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINTRO_SANITIZE=ON -DINTRO_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -LE no-sanitize

# The Debian package, written to $(BUILD)/ (docs/building.md: Installing).
package: build
	@cmake --build $(BUILD) --target package

# The committed frame digests of the canonical runs (tests/intro/canonical_runs),
# written again after a change that is meant to alter what the intro shows.
GOLDEN = tests/intro/canonical_runs
.PHONY: golden-digests
golden-digests: build
	@$(BUILD)/bench/frame_digest > $(GOLDEN)/default_run.txt
	@$(BUILD)/bench/frame_digest 0 > $(GOLDEN)/key_at_start.txt

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(OUT) build-arm64 build-windows build-windows-deps

# The arm64 (Raspberry Pi class) cross build, its tests run under qemu
# (docs/building.md: arm64).
.PHONY: cross-arm64
cross-arm64:
	@JOBS=$(JOBS) scripts/cross-arm64.sh

# The 64-bit Windows build, cross-built with mingw-w64 and its libraries
# from Debian's sources, its tests run under wine (docs/windows.md).
.PHONY: cross-windows
cross-windows:
	@JOBS=$(JOBS) scripts/cross-windows.sh

# INTRO.COM, the real-mode DOS program, in a DOSBox window at DOSBox's own
# cycles (3000 for a real-mode program by default), at which every frame
# fits in one refresh (docs/dos.md); DOS_CYCLES=N fixes N cycles instead.
DOS_CYCLES ?=

.PHONY: run-dos
run-dos: configure
	@cmake --build $(BUILD) -j $(JOBS) --target intro_com
	dosbox -c 'mount c "$(abspath $(BUILD))/dos"' -c 'c:' \
	  $(if $(DOS_CYCLES),-c 'config -set "cpu cycles=fixed $(DOS_CYCLES)"') -c 'intro'

# The intro in a browser: one self-contained page, $(WEB_BUILD)/intro.html,
# built with emscripten (docs/web.md); run-web serves it on this machine only.
WEB_BUILD ?= build-web
WEB_PORT ?= 8070

.PHONY: web run-web
web: deps-run
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S src/hosts/web -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch" >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target intro_page
	@echo "Built $(WEB_BUILD)/intro.html"

run-web: web
	@scripts/serve-web.py $(WEB_BUILD) $(WEB_PORT) intro.html
