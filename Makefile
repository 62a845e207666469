# make run     installs what building and running needs, builds, runs the dictionary
# make test    adds what the tests need; builds and tests with g++, with clang 19
#              and with g++ under ASan+UBSan, and checks the naming rules (make tidy)
# make bench   builds and runs the benchmarks
# make data    regenerates data/ from the installed dictionary packages
# make fuzz    builds the libFuzzer targets with clang and runs each for
#              FUZZ_SECONDS (default 60)
# make format  formats the sources with the repo's .clang-format
# make build, make build-clang, make build-asan  only build (build/, build-clang/, build-asan/)

# Building and running the program.
RUN_PACKAGES := g++ cmake ninja-build libzstd-dev libtomlplusplus-dev libutf8proc-dev
# The benchmarks; marisa-trie is a point of comparison in one of them.
BENCH_PACKAGES := libbenchmark-dev libmarisa-dev
# The data builder and the dictionary sources it reads.
DATA_PACKAGES := pkg-config libvoikko-dev zlib1g-dev voikko-fi dict-freedict-fin-eng \
                 dict-freedict-eng-fin
# The tests build the benchmarks and the data builder too (the data builder's
# tests build slices of the installed dictionary); tmux drives the end-to-end
# tests, clang 19 is the second compiler and clang-tidy checks the names.
TEST_PACKAGES := libgtest-dev libgmock-dev tmux clang-19 clang-tidy-19 \
                 $(BENCH_PACKAGES) $(DATA_PACKAGES)
FUZZ_PACKAGES := clang-19 libfuzzer-19-dev libclang-rt-19-dev
FORMAT_PACKAGES := clang-format

JOBS ?= $(shell nproc)
BUILD := build
CLANG_BUILD := build-clang
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
INSTALL := ./scripts/install-deps.sh

# clang 19: the first Debian clang whose C++23 mode takes libstdc++ 12's
# std::expected.
CLANG := -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19
# What make test builds: every part, and a warning fails the build.
TEST_PARTS := -DVORTELO_WERROR=ON -DVORTELO_TESTS=ON -DVORTELO_DATA_TOOLS=ON
# The libraries get coverage for libFuzzer; the fuzzers link it. Optimised,
# but with assertions kept: a failed one is a finding too.
FUZZ_CXXFLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all \
                 -fno-omit-frame-pointer
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# The test builds, configured on every make test so that the parts they need
# are on whatever an earlier make run or make bench left in the cache.
CONFIGURE_GCC := cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(TEST_PARTS) \
                 -DVORTELO_BENCH=ON
CONFIGURE_CLANG := cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CLANG) \
                   $(TEST_PARTS) -DVORTELO_BENCH=ON
CONFIGURE_ASAN := cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
                  -DVORTELO_SANITIZE=ON $(TEST_PARTS) -DVORTELO_BENCH=OFF

# The project's own sources, for clang-format and clang-tidy.
SOURCE_DIRS := lib app tests tools bench fuzz
space := $() $()

.PHONY: all deps-run deps-test deps-bench deps-data deps-fuzz deps-format build build-clang \
        build-asan run test test-gcc test-clang test-asan tidy bench data fuzz format clean
# The builds share the machine's cores: one at a time.
.NOTPARALLEL:

all: build

deps-run:
	@$(INSTALL) $(RUN_PACKAGES)
deps-test: deps-run
	@$(INSTALL) $(TEST_PACKAGES)
deps-bench: deps-run
	@$(INSTALL) $(BENCH_PACKAGES)
deps-data: deps-run
	@$(INSTALL) $(DATA_PACKAGES)
deps-fuzz: deps-run
	@$(INSTALL) $(FUZZ_PACKAGES)
deps-format:
	@$(INSTALL) $(FORMAT_PACKAGES)

# A first configuration takes the optional parts whose dependencies are
# installed; the targets that need a part configure it on explicitly.
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps-run $(BUILD)/build.ninja
	ninja -C $(BUILD) -j $(JOBS)

run: deps-run $(BUILD)/build.ninja
	ninja -C $(BUILD) -j $(JOBS) vortelo
	./$(BUILD)/app/vortelo

build-clang: deps-test
	$(CONFIGURE_CLANG)
	ninja -C $(CLANG_BUILD) -j $(JOBS)

build-asan: deps-test
	$(CONFIGURE_ASAN)
	ninja -C $(ASAN_BUILD) -j $(JOBS)

test-gcc: deps-test
	$(CONFIGURE_GCC)
	ninja -C $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-clang: build-clang
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# clang-tidy on every source file of the project, with the clang build's
# compile commands (it needs only the configuration: the generated headers
# are written then).
tidy: deps-test
	$(CONFIGURE_CLANG)
	run-clang-tidy-19 -p $(CLANG_BUILD) -j $(JOBS) -quiet \
	  '^$(CURDIR)/($(subst $(space),|,$(SOURCE_DIRS)))/.*\.cpp$$'

test: tidy test-gcc test-clang test-asan

bench: deps-bench
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTELO_BENCH=ON
	ninja -C $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

data: deps-data
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTELO_DATA_TOOLS=ON
	ninja -C $(BUILD) -j $(JOBS) mkdata
	./$(BUILD)/tools/mkdata/mkdata --out data --threads $(JOBS)

fuzz: deps-fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CLANG) \
	  -DVORTELO_FUZZ=ON -DVORTELO_TESTS=OFF -DVORTELO_BENCH=OFF -DVORTELO_DATA_TOOLS=OFF \
	  "-DCMAKE_CXX_FLAGS=$(FUZZ_CXXFLAGS)" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
	ninja -C $(FUZZ_BUILD) -j $(JOBS) fuzzers
	./fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format: deps-format
	git ls-files -z $(addsuffix /*.cpp,$(SOURCE_DIRS)) $(addsuffix /*.h,$(SOURCE_DIRS)) \
	  | xargs -0 -r -P $(JOBS) -n 20 clang-format -i

clean:
	rm -rf $(BUILD) $(CLANG_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
