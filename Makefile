# Flyout: two commands on a fresh Debian 12 machine: `make run` and `make test`.
BUILD  ?= build
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?=

# The headless suites also run under AddressSanitizer and UBSan as part of `make test`, and so
# does the level generator over every level it ships.
SANITIZED_TESTS := test_engine test_game_core test_game_puzzle test_game_screens
# The refresh worker is the one place where two threads meet: its tests also run under TSan.
TSAN_TEST := test_game_puzzle
TSAN_FILTER := Refresh*

# The browser build: emscripten's optimiser needs Debian's node modules on NODE_PATH.
WEB_BUILD := build-web
WEB_PORT  ?= 8000
WEB_ENV   := NODE_PATH=/usr/share/nodejs

.PHONY: all setup configure build run test layers sanitize tsan bench fuzz fuzz-long asan dist clean web web-deps web-run web-test

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)/bin/flyout $(ARGS)

# The suites' build carries no debug info: a quarter less compile time, and the sanitizer builds
# keep line tables for their reports.
test: CMAKE_FLAGS += -DFLYOUT_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
test: layers build sanitize tsan
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory dist
	@$(MAKE) --no-print-directory web-test

layers:
	@./scripts/check_layers.sh

sanitize: setup
	@cmake --preset asan-ubsan -DFLYOUT_WERROR=ON >/dev/null
	@cmake --build build-asan -j $(JOBS) --target $(SANITIZED_TESTS) flyout-levels
	@for t in $(SANITIZED_TESTS); do echo "sanitize: $$t"; ./scripts/run_sharded.sh ./build-asan/bin/$$t $(JOBS) --gtest_brief=1 || exit 1; done
	@echo "sanitize: flyout-levels generate"; rm -rf build-asan/sanitized-levels
	@./build-asan/bin/flyout-levels generate build-asan/sanitized-levels --quiet

tsan: setup
	@cmake --preset tsan -DFLYOUT_WERROR=ON >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target $(TSAN_TEST)
	@echo "tsan: $(TSAN_TEST) $(TSAN_FILTER)"; TSAN_OPTIONS=halt_on_error=1 ./build-tsan/bin/$(TSAN_TEST) --gtest_brief=1 --gtest_filter='$(TSAN_FILTER)'

bench: build
	@$(BUILD)/bin/flyout-bench

fuzz: setup
	@cmake --preset fuzz >/dev/null && cmake --build build-fuzz -j $(JOBS)
	@./scripts/fuzz.sh build-fuzz $(or $(SECONDS_EACH),60)

# Long and manual (hours): the structured targets for ten million executions each.
FUZZ_LONG_TARGETS := fuzz_level_json fuzz_level_pack fuzz_user_record fuzz_cloud_message fuzz_host_sim_files
fuzz-long: setup
	@cmake --preset fuzz >/dev/null && cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_LONG_TARGETS)
	@./scripts/fuzz.sh build-fuzz --runs $(or $(RUNS_EACH),10000000) $(FUZZ_LONG_TARGETS)

asan: setup
	@cmake --preset asan-ubsan >/dev/null && cmake --build build-asan -j $(JOBS)
	@cd build-asan && ctest --output-on-failure -j $(JOBS)

# The shipped desktop build in dist/flyout: a stripped game (built with link-time optimisation
# in build-dist) and the assets of the build folder, at most 3 MiB.
dist: build
	@cmake --preset dist >/dev/null
	@cmake --build build-dist -j $(JOBS) --target flyout
	@./scripts/dist.sh $(BUILD) dist/flyout build-dist/bin/flyout

# The page's npm packages, exactly as locked.
web-deps: setup
	@if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules ]; then cd web && npm ci --no-audit --no-fund --loglevel=error; fi

# The game as WebAssembly in build-web/site (its levels and sounds come from the native build).
web: build web-deps
	@$(WEB_ENV) emcmake cmake --preset web -DFLYOUT_WEB_ASSETS=$(abspath $(BUILD))/assets >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target flyout-site flyout-node

# The site as a phone would get it: the precompressed copies sent with their Content-Encoding.
web-run: web
	@echo "flyout: http://127.0.0.1:$(WEB_PORT)/index.html (Ctrl-C stops)"
	@./scripts/web_serve.sh $(WEB_BUILD)/site $(WEB_PORT)

# The page in headless chromium, the unit suites under node and the native-vs-wasm bot lines.
web-test: web
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target test_engine test_game_core test_game_puzzle test_game_screens test_web
	@./scripts/web_test.sh $(BUILD) $(WEB_BUILD)

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz build-dist dist $(WEB_BUILD)
