# Every target does its own set-up: missing packages are installed first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run clean web web-test

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/bin/tessaro ]; then $(BUILD_DIR)/bin/tessaro; \
	else $(BUILD_DIR)/bin/tessaro-cli lexicons; fi

# The offline web app: the core built with emscripten into $(WEB_BUILD_DIR),
# the site with the default lexicons assembled in $(BUILD_DIR)/web.
WEB_BUILD_DIR ?= build-web
# Debian's emscripten runs its optimizer on whatever node is first on the path.
export NODE_PATH := /usr/share/nodejs

web: configure
	@scripts/install-deps web
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tessaro-cli lexicons
	@emcmake cmake -S web -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	@web/scripts/assemble-site $(WEB_BUILD_DIR) $(BUILD_DIR)

# The browser tests: the page in headless chromium against tessaro-cli's answers.
web-test: web
	@cd web && npm ci --no-audit --no-fund --silent
	@cd web && BUILD_DIR=$(abspath $(BUILD_DIR)) node --test --test-concurrency=1 tests/

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR)
