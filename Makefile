# The two commands of the README: `make test` and `make demo`.
# Both install the Debian packages they need when run as root; otherwise they
# print the apt-get command to run and stop.

SHELL := /bin/bash
BUILD ?= build
SANITIZE ?=
ifeq ($(SANITIZE),1)
  BUILD := $(BUILD)-sanitize
  # -O1 with line tables: readable sanitizer reports at half the compile time of -O2 -g.
  CMAKE_FLAGS += -DPROPSHEET_SANITIZE=ON -DPROPSHEET_BENCHMARKS=OFF \
                 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
endif
JOBS ?= $(shell nproc)

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libicu-dev libbenchmark-dev \
            qt6-base-dev fonts-dejavu-core clang libclang-rt-14-dev

FUZZ_SECONDS ?= 30
FUZZ_BUILD := build-fuzz

.PHONY: test demo deps configure build bench clean fuzz

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  sudo apt-get install -y $$missing"; \
	    exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

# Ninja prints what the compiler says (warnings, errors), not a line per step.
build: configure
	@set -o pipefail && cmake --build $(BUILD) -j $(JOBS) -- --quiet | { grep -v '^ninja: no work to do' || true; }

# A failing test prints in full; passing tests print nothing but ctest's
# closing summary line ("100% tests passed, 0 tests failed out of N"), which CI reads.
QUIET_CTEST := awk '/^ *Start +[0-9]+: / || / Test +\#[0-9]+: .* Passed +[0-9.]+ sec$$/ \
                    || /^Test project / || /^Total Test time/ || /^$$/ { next } { print; fflush() }'
test: build
	@cd $(BUILD) && set -o pipefail && \
	  QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure --timeout 300 | $(QUIET_CTEST)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

demo: build
	@./apps/demo/run.sh $(BUILD)

# The fuzz targets with libFuzzer, built by clang in build-fuzz/, each run for
# FUZZ_SECONDS over its checked-in seeds (FUZZ_TARGETS="format parse" picks some).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPROPSHEET_FUZZ=ON \
	  -DPROPSHEET_WITH_QT=OFF -DPROPSHEET_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf build build-sanitize build-fuzz
