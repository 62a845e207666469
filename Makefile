# make run   installs what is missing, builds, runs the dictionary
# make test  installs what is missing, builds, runs every test
#            (a normal build and an ASan+UBSan build)
# make data  regenerates data/ from the installed dictionary packages
# make fuzz  builds the libFuzzer targets with clang and runs each for
#            FUZZ_SECONDS (default 60)

PACKAGES := g++ cmake ninja-build pkg-config git libgtest-dev libbenchmark-dev \
            libzstd-dev libtomlplusplus-dev libutf8proc-dev zlib1g-dev \
            libvoikko-dev voikko-fi dict-freedict-fin-eng dict-freedict-eng-fin \
            tmux minisign libmarisa-dev
# Only for make fuzz.
FUZZ_PACKAGES := clang-19 libfuzzer-19-dev libclang-rt-19-dev

JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
# clang 19: the first Debian clang whose C++23 mode takes libstdc++ 12's
# std::expected. The libraries get coverage for libFuzzer; the fuzzers link it.
# Optimised, but with assertions kept: a failed one is a finding too.
FUZZ_CXXFLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all \
                 -fno-omit-frame-pointer -Wno-unknown-warning-option

.PHONY: all deps build build-asan run test test-normal test-asan bench fuzz data clean

all: build

deps:
	@./scripts/install-deps.sh $(PACKAGES)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTELO_SANITIZE=ON -DVORTELO_BENCH=OFF

$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
	  -DVORTELO_FUZZ=ON -DVORTELO_BENCH=OFF "-DCMAKE_CXX_FLAGS=$(FUZZ_CXXFLAGS)" \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"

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

fuzz: deps
	@./scripts/install-deps.sh $(FUZZ_PACKAGES)
	$(MAKE) $(FUZZ_BUILD)/build.ninja
	ninja -C $(FUZZ_BUILD) -j $(JOBS) fuzzers
	./fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

data: deps $(BUILD)/build.ninja
	ninja -C $(BUILD) mkdata
	./$(BUILD)/tools/mkdata/mkdata --out data --threads $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
