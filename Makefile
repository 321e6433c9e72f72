# Every target does its own set-up: missing packages are installed first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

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

clean:
	rm -rf $(BUILD_DIR)
