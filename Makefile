# make demo : build and run the demo's roads (output in out/demo)
# make test : build and run every test
# make sanitize : build and run every test under ASan and UBSan
# make fuzz : run the fuzz targets for a bounded time each (clang, libFuzzer, ASan)
JOBS ?= $(shell nproc)
BUILD ?= build
.PHONY: deps demo test sanitize fuzz outside bench clean

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build-all: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

demo: build-all
	demo/run.sh $(BUILD) out/demo

test: build-all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKZ_SANITIZE=ON -DKZ_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	fuzz/run.sh

# Installs the modeler into a scratch prefix and builds an outside project against it.
outside: build-all
	rm -rf $(BUILD)/prefix $(BUILD)/outside
	cmake --install $(BUILD) --prefix $(BUILD)/prefix >/dev/null
	cmake -S tests/outside_project -B $(BUILD)/outside -DCMAKE_PREFIX_PATH=$(abspath $(BUILD)/prefix)
	cmake --build $(BUILD)/outside
	$(BUILD)/outside/outside_user

bench: build-all
	for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf $(BUILD) build-asan build-fuzz out
