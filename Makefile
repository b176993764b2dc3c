# The two commands of the README, plus the benchmarks, the fuzz targets, the sounds and the icons. Each sets up what it needs first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: play test bench soak fuzz sounds sprites deps clean

deps:
	scripts/install-deps

play: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRANKFIRE_TESTS=OFF
	cmake --build build/release -j $(JOBS) --target rankfire
	@# Without a display the game still runs, headless, and says so.
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then build/release/rankfire $(ARGS); \
	else echo "make play: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless"; \
	build/release/rankfire --headless $(ARGS); fi

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DRANKFIRE_SANITIZE=ON -DRANKFIRE_TESTS=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRANKFIRE_TESTS=OFF -DRANKFIRE_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# Plays LEVELS autoplayed levels (default 10000) in one headless process on one save folder and fails on memory
# growth, an error line or a save that does not open afterwards; see scripts/soak.
soak: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRANKFIRE_TESTS=OFF
	cmake --build build/release -j $(JOBS) --target rankfire
	scripts/soak $(LEVELS)

fuzz: deps
	fuzz/run $(FUZZ_SECONDS) $(JOBS)

# Remakes content/sounds/ from the generator's source in tools/sounds/, byte for byte.
sounds: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRANKFIRE_TESTS=OFF
	cmake --build build/release -j $(JOBS) --target rankfire_sounds
	build/release/tools/sounds/rankfire_sounds content/sounds

# Remakes content/sprites/ from the generator's source in tools/sprites/, byte for byte.
sprites: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRANKFIRE_TESTS=OFF
	cmake --build build/release -j $(JOBS) --target rankfire_sprites
	build/release/tools/sprites/rankfire_sprites content/sprites

clean:
	rm -rf build
