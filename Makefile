# Quillon Solitaire: one command each to build, run and test on a fresh Debian machine.
#   make        install missing Debian packages, configure and build
#   make run    build the program, its driver and its data, and start the game
#   make test   build and run every test, plain and under ASan + UBSan
#   make bench  build and run the benchmarks
#   make contact-sheet  write build/contact-sheet.png with every picture of the data folder
#   make bench-peers    start-up, memory, idle, drag and per-move CPU against two Debian card programs (installs them)
#   make soak GAMES=31,2 EVENTS=100000 [SEED=1]   long random play through the test driver
#   make kill-trials KILLS=200 [SEED=1]   the driver killed at random moments; the settings must survive
#   make fuzz SECONDS=60   run every fuzz target (a clang build in build-fuzz) from the data folder's files
#   make install [PREFIX=/usr/local] [DESTDIR=]   the program, its data, desktop entry, icon, metadata, man page
#   make uninstall [PREFIX=/usr/local] [DESTDIR=] removes what make install put there
#   make deb    build/quillon-solitaire_VERSION_ARCH.deb, checked by lintian

JOBS      ?= $(shell nproc)
BUILD     ?= build
ASAN_DIR  ?= build-asan
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# The compiler cache, where the machine has one, makes rebuilds in fresh clones cheap.
LAUNCHER  := $(shell command -v ccache >/dev/null 2>&1 && echo "-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
# A build folder keeps the generator it was first configured with.
generator_for = $(if $(wildcard $(1)/CMakeCache.txt),,$(CMAKE_GEN))

# The packages the build, the asset generator, the tests and the end-to-end checks need.
PACKAGES := build-essential cmake pkg-config libsdl2-dev libfluidsynth-dev timgm6mb-soundfont \
  libcairo2-dev libfreetype-dev libfontconfig-dev libjpeg62-turbo-dev libpng-dev libsqlite3-dev \
  fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth x11-utils x11-apps xdotool \
  imagemagick matchbox-window-manager sox abcmidi clang libclang-rt-14-dev \
  desktop-file-utils appstream dpkg-dev lintian

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run install-files install uninstall deb test test-plain test-asan test-fuzz bench bench-peers contact-sheet soak kill-trials fuzz fuzz-build clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

# Configuring every time is cheap and picks up subsystem folders added since the last build.
configure: deps
	cmake -S . -B $(BUILD) $(call generator_for,$(BUILD)) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the program, its driver and the data folder.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillon-solitaire solitaire-driver data
	cd $(BUILD) && ./quillon-solitaire $(ARGS)

# The program and what is installed with it; PREFIX and DESTDIR as usual.
PREFIX  ?= /usr/local
DESTDIR ?=
install-files: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillon-solitaire data desktop-files

install: install-files
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall: configure
	sh tools/packaging/uninstall.sh $(BUILD) "$(PREFIX)" "$(DESTDIR)"

# The packager named in the package: git's user, unless DEB_MAINTAINER is given.
DEB_MAINTAINER ?= $(shell git config user.name) <$(shell git config user.email)>
deb: install-files
	deb=$$(sh tools/packaging/make_deb.sh $(BUILD) $(BUILD) "$(DEB_MAINTAINER)") && \
	  ls -l "$$deb" && dpkg-deb --field "$$deb" Depends && lintian --fail-on error "$$deb"

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The sanitizer build reads the data folder of the plain build instead of generating its own.
test-asan: build
	cmake -S . -B $(ASAN_DIR) $(call generator_for,$(ASAN_DIR)) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON \
	  -DQUILLON_BUILD_ASSETS=OFF -DQUILLON_BUILD_BENCH=OFF -DQUILLON_DATA_DIR=$(abspath $(BUILD))/data
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The fuzz targets, built by clang with libFuzzer, coverage and the sanitizers;
# only the readers' libraries are compiled.
FUZZ_DIR   ?= build-fuzz
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
SECONDS    ?= 60
fuzz-build: build
	cmake -S . -B $(FUZZ_DIR) $(call generator_for,$(FUZZ_DIR)) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_FUZZ=ON \
	  -DQUILLON_BUILD_ASSETS=OFF -DQUILLON_BUILD_BENCH=OFF -DQUILLON_DATA_DIR=$(abspath $(BUILD))/data \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target quillon_fuzzers

fuzz: fuzz-build
	sh tests/fuzz/run_fuzzers.sh $(FUZZ_DIR)/fuzz $(abspath $(BUILD))/data $(SECONDS) $(FUZZ_DIR)/runs

# A few seconds of every fuzz target, as part of the tests.
test-fuzz: fuzz-build
	sh tests/fuzz/run_fuzzers.sh $(FUZZ_DIR)/fuzz $(abspath $(BUILD))/data 5 $(FUZZ_DIR)/runs

test: test-plain test-asan test-fuzz

bench: build
	@set -e; for b in $(BUILD)/bench/*; do if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b"; fi; done

# Installs the two peer programs (only here) and measures all three under Xvfb.
bench-peers: build
	sh bench/app/peers.sh $(abspath $(BUILD))/quillon-solitaire

# A PNG with every card face, back, joker, skin and screen, for review.
contact-sheet: build
	cmake --build $(BUILD) --target contact-sheet

# Random play of the listed games (all built games when GAMES is empty); a
# failure prints its seed and the shortest script that reproduces it.
GAMES  ?=
EVENTS ?= 100000
SEED   ?= 1
soak: build
	$(BUILD)/random-play --games "$(GAMES)" --events $(EVENTS) --seed $(SEED)

KILLS ?= 200
kill-trials: build
	$(BUILD)/random-play --kills $(KILLS) --seed $(SEED)

clean:
	rm -rf $(BUILD) $(ASAN_DIR) $(FUZZ_DIR)
