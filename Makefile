# The system's targets; `make help` lists them.
JOBS ?= $(shell nproc)
BUILD ?= build
# ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF
# The C and C++ sources that the root .clang-format governs.
FORMAT_SOURCES = $(shell find modeler host platform Installer tools bench fuzz demo tests \
  -name '*.cpp' -o -name '*.h')
# The recursive makes of the build say nothing of the folders they enter.
MAKEFLAGS += --no-print-directory
.PHONY: help deps build-all demo test sanitize fuzz outside bench format format-check clang-check \
  ci clean

help:
	@echo "make demo          build and run the demo's roads (output in out/demo)"
	@echo "make test          build and run every test (WERROR=ON: warnings are errors)"
	@echo "make sanitize      build and run every test under ASan and UBSan (build-asan)"
	@echo "make fuzz          run the fuzz targets for a bounded time each (clang, libFuzzer)"
	@echo "make outside       install the modeler into a scratch prefix and build a project against it"
	@echo "make bench         build and run the benchmarks"
	@echo "make format        apply the root .clang-format to every C++ source"
	@echo "make format-check  fail when a C++ source differs from the root .clang-format"
	@echo "make clang-check   build with clang, -Wshadow -Wpedantic -Werror, and run every test (build-clang)"
	@echo "make ci            all that CI runs (.ci/run)"
	@echo "make deps          install the Debian packages the above need (tools/install-deps.sh)"
	@echo "make clean         remove the build folders and out/"

deps:
	@tools/install-deps.sh

# Configured on every build, so that WERROR takes effect in an existing build folder.
build-all: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_WERROR=$(WERROR) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

demo: build-all
	demo/run.sh $(BUILD) out/demo

test: build-all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKZ_SANITIZE=ON -DKZ_BENCH=OFF \
	  -DKZ_WERROR=$(WERROR) >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	fuzz/run.sh

# Installs the modeler into a scratch prefix and builds an outside project against it.
outside: build-all
	rm -rf $(BUILD)/prefix $(BUILD)/outside
	cmake --install $(BUILD) --prefix $(BUILD)/prefix >/dev/null
	cmake -S tests/outside_project -B $(BUILD)/outside -DCMAKE_PREFIX_PATH=$(abspath $(BUILD)/prefix) >/dev/null
	cmake --build $(BUILD)/outside
	$(BUILD)/outside/outside_user

bench: build-all
	for b in $(BUILD)/bench/*_bench; do $$b; done

format: deps
	@clang-format -i $(FORMAT_SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_SOURCES) || \
	  { echo "format-check: the files above differ from .clang-format; make format fixes them" >&2; exit 1; }

# Debug keeps the build short; the tests run too, since clang's code may behave differently.
clang-check: deps
	CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug -DKZ_BENCH=OFF \
	  -DKZ_STRICT_WARNINGS=ON -DKZ_WERROR=ON >/dev/null
	cmake --build build-clang -j $(JOBS)
	cd build-clang && ctest --output-on-failure -j $(JOBS)

ci:
	.ci/run

clean:
	rm -rf $(BUILD) build-asan build-clang build-fuzz out
