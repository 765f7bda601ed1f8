# Thin wrapper over CMake so that the documented commands stay short.
#   make run    build the client and what it runs alone (no test), and start
#               it on the build's resource folder, made from res/
#               (ARGS="--frames 160 ..."), against the local game server it
#               starts (or SERVER=host:port; MATCH_WAIT=S the started
#               server's PVP search wait; CONFIRM_RECHARGES=S its store side
#               confirming each recharge order after S seconds; RUN_DIR,
#               SERVER_DATA and NO_BUILD=1 at the run's recipe below)
#   make test   build and run every test (SANITIZE=1 for ASan + UBSan in a
#               clang tree, CMAKE_ARGS=-DVELA_FUZZ=ON in it to build the
#               libFuzzer targets and fuzz; CI=true runs them in that build)
#   make bench  Release build of the benchmarks alone, and run each, then the
#               client's start to the hall against the local game server, all
#               pinned to two cores (BENCH_CORES=2,3; the first two by default)
#               with two rasteriser threads (BENCH_THREADS); ends with the table
#               of every figure and its goal (bench/goals.txt), also written to
#               build/release/bench.md; the server's replays of an arena and
#               a story battle are among them
#   make contract SERVER=host:port
#               the server tests' contract cases, one after another, against
#               the running server whose HTTP port SERVER names, started with
#               GAME_SERVER_OPERATOR_SECRET set as it is here (without
#               SERVER: against a local server it starts apart)
#   make screen FEATURE=social NAME=FriendPanel2
#               adds a screen: its view, route, notice, stand-ins and test
#               (OPENER=shortcut also puts its icon on the hall's shortcut
#               bar; OPENER=route:View:button makes that button of View open it)
#   make goldens FILTER='HallViewTest.*'
#               rewrites the goldens of the cases FILTER names in the tree,
#               or of the golden paths it names (FILTER='goldens/mall/*'),
#               running only the cases that reach them (SANITIZE=1 for
#               build/asan), then lists what changed
#   make gallery  the screens at 1280 x 720 in build/gallery.html, the player's
#               day and the README's pictures among them
#   make docs-pictures
#               draws the README's pictures (docs/*.png) again from the game

JOBS     ?= $(shell nproc)
# CTest's slots: four a core, three for a busy entry and one for an entry
# that mostly waits (tests/CMakeLists.txt).
TEST_JOBS ?= $(shell echo $$((4 * $(JOBS))))
SANITIZE ?= 0
# CI runs every test once, under the sanitizers.
ifeq ($(CI),true)
SANITIZE := 1
endif
ifeq ($(SANITIZE),1)
BUILD    ?= build/asan
COMPILERS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
else
BUILD    ?= build/debug
endif
BENCH_BUILD ?= build/release
BENCH_THREADS ?= 2

# What `make run` runs: the client (with its resource folder), the battle
# runner the local game server replays arena battles with, and the server's
# protobuf classes; the tests are left to `make test`.
RUN_TARGETS = vela_client battle_runner game_protocol_python

.PHONY: all deps configure build build-run test goldens run bench contract screen gallery docs-pictures clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DVELA_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF) $(COMPILERS) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)

# On a failure the failed entries, then the failed cases and their first
# lines are printed again last, where a log cut to its end still shows them:
# GoogleTest's, the Python tests' (unittest's FAIL: and ERROR: lines), the
# sanitizers' and the timeouts.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS) $(CTEST_ARGS) || { \
	    echo "--- the failed entries:"; sed 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log; \
	    echo "--- the failed cases:"; \
	    grep -aE '^\[  FAILED  \]|: Failure$$|^(FAIL|ERROR): |runtime error:|\*\*\*Timeout' \
	        Testing/Temporary/LastTest.log | sort -u | tail -40; exit 8; }

# FILTER: patterns of case names (Suite.Case) or golden paths (holding a
# '/'), ':' between them, '*' and '?' as in a shell; every golden when it is
# empty. A filter narrows the run to the cases that can reach what it names:
# those it names, and those whose sources spell a golden path it matches
# (tools/refresh_goldens.py); CTEST_ARGS (-R views_tests, say) narrows the
# entries further. A case that fails for another reason than its
# picture still fails here: the run's summary is printed, what changed
# listed, and the recipe exits with CTest's status.
# One slot a core, not the tests' four: a refresh writes every picture it
# reaches, and the client's goldens step in real time, so a frame taken late
# on a crowded machine would come back as a change to review.
goldens: build
	@status=0; /usr/bin/python3 tools/refresh_goldens.py --build $(BUILD) --jobs $(JOBS) --filter '$(FILTER)' \
	    -- $(CTEST_ARGS) >$(BUILD)/goldens.log 2>&1 || status=$$?; \
	    grep '^make goldens:' $(BUILD)/goldens.log; \
	    { grep -q 'tests passed' $(BUILD)/goldens.log && sed -n '/tests passed/,$$p' $(BUILD)/goldens.log || \
	        tail -4 $(BUILD)/goldens.log; }; \
	    git status --short -- tests; exit $$status

# A newline in ARGS or SERVER_ARGS would make every line after the first a
# command of the recipe of its own: refused before anything runs.
define newline


endef
ifneq ($(findstring $(newline),$(ARGS)$(SERVER_ARGS)),)
$(error ARGS or SERVER_ARGS holds a newline: write the whole of it on one line)
endif

# The client against the local game server (started and stopped with it,
# MATCH_WAIT=S its PVP search's wait, SERVER_ARGS="..." its further options),
# or against SERVER=host:port when given. The client runs in RUN_DIR, where
# the pictures its relative names write go, and the started server keeps its
# players in SERVER_DATA; NO_BUILD=1 plays the tree as it stands (the tests
# that paste the documents' lines set these three in the environment).
RUN_DIR     ?= $(BUILD)/run
SERVER_DATA ?= $(BUILD)/server
run: $(if $(NO_BUILD),,build-run)
	@/usr/bin/python3 tools/run_game.py --build $(BUILD) --run-dir $(RUN_DIR) --data $(SERVER_DATA) \
	    $(if $(SERVER),--server $(SERVER)) \
	    $(if $(MATCH_WAIT),--match-wait $(MATCH_WAIT)) \
	    $(if $(CONFIRM_RECHARGES),--confirm-recharges $(CONFIRM_RECHARGES)) \
	    $(if $(SERVER_ARGS),--server-args="$(SERVER_ARGS)") -- $(ARGS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELA_BUILD_BENCH=ON \
	    -DVELA_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target vela_benchmarks vela_client battle_runner game_protocol_python
	@/usr/bin/python3 bench/run_benchmarks.py --build $(BENCH_BUILD) $(if $(BENCH_CORES),--cores $(BENCH_CORES)) \
	    --threads $(BENCH_THREADS)

# The contract's cases need the protocol's generated Python classes, and the server they start the battle
# runner it replays battles with (docs/game-server.md, "The contract").
contract: configure
	@cmake --build $(BUILD) -j $(JOBS) --target game_protocol_python battle_runner
	@/usr/bin/python3 tools/run_contract.py --pb $(BUILD)/python $(if $(SERVER),--server $(SERVER))

screen:
	@/usr/bin/python3 tools/new_screen.py $(if $(OPENER),--opener $(OPENER)) $(FEATURE) $(NAME)

# A contact sheet of the screens: build/gallery.html. The view-stage tests
# draw each golden's scene at 1280 x 720 into $(BUILD)/gallery, in place of
# comparing it (`make test` compares), and so do the player's day, whose
# shots and screenshots join the sheet, and the README's pictures' test.
# JOBS tests at once, not the tests' four slots a core: each draws.
GALLERY_TESTS = views_tests|scenes_tests|battle_view_tests|^platform_tests|ClientTest.ANewPlayersDay|^DocsPictures\.
gallery: build
	@rm -rf $(BUILD)/gallery
	@cd $(BUILD) && VELA_GALLERY_DIR=$(CURDIR)/$(BUILD)/gallery ctest -j $(JOBS) -R '$(GALLERY_TESTS)' \
	    >/dev/null 2>&1 || echo "make gallery: some tests fail while drawing large (see the stage's expectGolden); the pictures are drawn"
	@/usr/bin/python3 tools/make_gallery.py --stage $(BUILD)/gallery/goldens --day $(BUILD)/day

# The README's pictures drawn again by the game (tests/app/DocsPicturesTest.cpp), then listed when they
# changed: look at them before committing them.
docs-pictures: build
	@cd $(BUILD) && VELA_UPDATE_GOLDEN='docs/*' ctest --output-on-failure -R '^DocsPictures\.' >/dev/null || \
	    { echo "make docs-pictures: the pictures' test fails: ctest --test-dir $(BUILD) -R DocsPictures"; exit 8; }
	@git status --short -- docs

clean:
	rm -rf build
