# Every target does its own set-up: missing packages are installed first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run clean deb package-check web web-test web-measure web-driver web-serve

all: build

deps:
	@scripts/install-deps

# Each build is one of CMakePresets.json's presets, in the folder given here.
configure: deps
	@cmake --preset default -B $(BUILD_DIR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The window program says on one line when there is no display and ends with
# status 2; the command-line tool then shows what it can do without one.
run: build
	@if [ -x $(BUILD_DIR)/bin/tessaro ]; then \
		status=0; $(BUILD_DIR)/bin/tessaro || status=$$?; \
		if [ $$status -eq 2 ]; then $(BUILD_DIR)/bin/tessaro-cli lexicons; else exit $$status; fi; \
	else $(BUILD_DIR)/bin/tessaro-cli lexicons; fi

# The Debian package, built by CPack from the install rules, and its check:
# lintian, then installed, used and removed on this machine.
deb: build
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null && ls tessaro_*.deb

package-check: deb
	@scripts/package-check $(BUILD_DIR)

# The offline web app: the core built with emscripten into $(WEB_BUILD_DIR),
# the site with the default lexicons assembled in $(BUILD_DIR)/web.
WEB_BUILD_DIR ?= build-web
# Debian's emscripten runs its optimizer on whatever node is first on the path,
# which finds the optimizer's modules only through NODE_PATH.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

web: configure web/node_modules/.package-lock.json
	@scripts/install-deps web
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tessaro-cli lexicons definitions
	@$(EMSCRIPTEN_ENV) emcmake cmake --preset web -B $(WEB_BUILD_DIR) >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	@web/scripts/assemble-site $(WEB_BUILD_DIR) $(BUILD_DIR)

# web/'s npm packages as its lock file names them: SQLite's WebAssembly build,
# which the site ships, and the tests' browser driver. Installed again
# whenever the lock file changes.
web/node_modules/.package-lock.json: web/package-lock.json
	@scripts/install-deps
	@cd web && npm ci --no-audit --no-fund --silent

# The browser tests: the page in headless chromium against tessaro-cli's answers.
web-test: web web-driver
	@cd web && BUILD_DIR=$(abspath $(BUILD_DIR)) node --test --test-concurrency=1 tests/

# First-visit size, time to the first search, and the search benchmark's
# inputs in the browser against the native benchmark.
web-measure: web web-driver
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target search_bench
	@cd web && BUILD_DIR=$(abspath $(BUILD_DIR)) node scripts/measure.mjs

# The web app served on this machine, at http://localhost:$(WEB_PORT)/, for trying it.
WEB_PORT ?= 8080
web-serve: web
	@node web/scripts/serve.mjs $(BUILD_DIR)/web $(WEB_PORT)

web-driver: web/node_modules/.package-lock.json
	@scripts/install-deps web

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR)
