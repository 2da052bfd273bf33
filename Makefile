# The two everyday commands: `make run` plays, `make test` runs every test (`make test-whole`:
# each test program in one process, shuffled and repeated).
# Releasing: `make install` (PREFIX=/usr/local), `make package`
# (build-release/tessa_<version>_amd64.deb) build the game alone, without tests, in build-release.
# With clang: `make test-clang` runs every test built by clang, `make fuzz` runs each fuzzer for
# FUZZ_SECONDS seconds (FUZZERS="record receipt" picks some).
BUILD ?= build
RELEASE_BUILD ?= build-release
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps deps-clang configure build release run test test-whole test-tsan test-clang fuzz install package test-sanitize clean web serve-web test-web

deps:
	bash scripts/deps

deps-clang:
	bash scripts/deps clang

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tessa

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-whole: build
	bash scripts/test-whole $(BUILD)

test-clang: deps-clang
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

fuzz: deps-clang
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZERS)

release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSA_TESTS=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

install: release
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX)

package: release
	cd $(RELEASE_BUILD) && cpack -G DEB

# The whole suite under AddressSanitizer and UBSan, leak checks on, in its own build folder.
# Any report fails its test: UBSan stops at the first finding, LeakSanitizer fails the exit.
BUILD_SANITIZE ?= build-asan
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The whole suite under ThreadSanitizer, in its own build folder: a reported race fails its test.
BUILD_TSAN ?= build-tsan
TSAN_ENV = TSAN_OPTIONS=second_deadlock_stack=1:history_size=4

test-tsan: deps
	cmake -S . -B $(BUILD_TSAN) -DCMAKE_BUILD_TYPE=Release -DTESSA_TSAN=ON
	cmake --build $(BUILD_TSAN) -j $(JOBS)
	cd $(BUILD_TSAN) && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-sanitize: deps
	cmake -S . -B $(BUILD_SANITIZE) -DCMAKE_BUILD_TYPE=Release -DTESSA_SANITIZE=ON
	cmake --build $(BUILD_SANITIZE) -j $(JOBS)
	cd $(BUILD_SANITIZE) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The browser build: `make web` builds build-web/ (the libraries once, into a cache), `make
# serve-web` serves it on 127.0.0.1:$(WEB_PORT), `make test-web` plays it in headless Chromium.
WEB_PORT ?= 8000

web:
	bash scripts/web/build

serve-web:
	python3 scripts/web/serve.py --port $(WEB_PORT)

test-web: build web
	bash scripts/web/test

clean:
	rm -rf $(BUILD) $(BUILD_SANITIZE) $(CLANG_BUILD) $(FUZZ_BUILD) build-web
