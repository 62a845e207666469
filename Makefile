# make run   installs what is missing, builds, runs the dictionary
# make test  installs what is missing, builds, runs every test
#            (a normal build and an ASan+UBSan build)

PACKAGES := g++ cmake ninja-build pkg-config git libgtest-dev libbenchmark-dev \
            libzstd-dev libtomlplusplus-dev libutf8proc-dev \
            libvoikko-dev voikko-fi dict-freedict-fin-eng dict-freedict-eng-fin \
            tmux minisign clang-14 libfuzzer-14-dev libmarisa-dev

JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan

.PHONY: all deps build build-asan run test test-normal test-asan bench fuzz data clean

all: build

deps:
	@./scripts/install-deps.sh $(PACKAGES)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTELO_SANITIZE=ON -DVORTELO_BENCH=OFF

build: deps $(BUILD)/build.ninja
	ninja -C $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	ninja -C $(ASAN_BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/vortelo

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

test: test-normal test-asan

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
