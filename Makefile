# make run   - set up, build and start the game in a window
# make test  - set up, build and run every test
# make bench - the benchmarks; make fuzz - the fuzz targets for FUZZ_SECONDS each
# make server - the game server on 127.0.0.1:8787 with a private PostgreSQL and Redis (server/README.md)
# make package - the Debian packages (the game, the server), checked by lintian, in $(PACKAGE_BUILD)/packages/
# make package-test - those packages installed into a clean Debian chroot, played and started (root only)
# make fuzz-long - every fuzz target to FUZZ_LONG_RUNS inputs (or FUZZ_LONG_SECONDS),
#                  FUZZ_LONG_JOBS at a time under nice; findings go to fuzz/regressions/
#                  (FUZZ_TARGETS="quiz_bank title_name": only these, in this order)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
PACKAGE_BUILD ?= build-package
FUZZ_LONG_RUNS ?= 10000000
FUZZ_LONG_SECONDS ?= 7200
FUZZ_LONG_JOBS ?= 4
FUZZ_LONG_NICE ?= 10
FUZZ_TARGETS ?=

.PHONY: all deps configure build run test bench fuzz fuzz-build fuzz-long package package-test clean server

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and what it needs (its generated assets), not the tests or tools.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zanbel
	@$(BUILD)/zanbel $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

server: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zanbel-server
	@server/run-local.sh $(BUILD)/server/zanbel-server

bench: build
	@$(BUILD)/zanbel_bench

fuzz-build:
	@scripts/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZANBEL_FUZZ=ON -DZANBEL_BUILD_TESTS=OFF -DZANBEL_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@fuzz/run-all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-long: fuzz-build
	@FUZZ_RUNS=$(FUZZ_LONG_RUNS) FUZZ_JOBS=$(FUZZ_LONG_JOBS) nice -n $(FUZZ_LONG_NICE) \
	  fuzz/run-all.sh $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS) $(FUZZ_TARGETS)

package: deps
	@scripts/package.sh $(PACKAGE_BUILD) $(JOBS)

package-test: deps
	@JOBS=$(JOBS) scripts/package-test.sh $(PACKAGE_BUILD)

clean:
	rm -rf $(BUILD)
