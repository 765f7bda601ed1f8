#!/usr/bin/env python3
"""Checks the battle's logic for what its determinism forbids.

    check_determinism.py [--root ROOT] [--unfused ARCHIVE] ... [--engine ARCHIVE] ...
                         [--compile-commands JSON] ... [--release-program PROGRAM] ... ARCHIVE ...
    check_determinism.py --self-test --compiler CXX [--cmake CMAKE]

Every client computes a battle from its set-up, seed and orders alone, so
the logic and the script host whose calls the mode scripts make in its
steps (the sources of the layers LAYERS in cmake/layers.txt), and what
builds and replays a battle for the server (REPLAY_SOURCES: the battle
runner, the battles' builders, the line-up model) may not draw
from the C library's, the standard library's or the engine's generators,
read the wall clock or the display's or server's time, keep state in a
static or namespace variable (which outlives the battle), iterate unordered
containers, hash with std::hash, order anything by addresses (the engine's
VLSet, a pointer typedef, a transparent or generic comparator, a tie-break,
a compared tuple or the least of two pointers, a key that holds a pointer,
a whole-range sort of pointers and an address cast or bit cast to a number
included), shuffle, sort floats that may hold a NaN by their values (a
comparator by a float member too), read numbers in the process's locale
(strtod, a stream's >>), compute in long double, change the floating-point
code of a part of a source by a pragma (_Pragma too) or by a value-changing
option its CMake sets (fast-math and the like), format a pointer as text
(%p) or call a transcendental function but through battle::math. Two scans look for them:
the sources' tokens (comments and literals left out), and the undefined
symbols of the compiled objects (nm), which also see a call that a macro or
an inline function of a header from elsewhere makes. The --engine archives
(every library the two link, which the build lists from the layer table)
are read function by function (objdump's symbol table and relocations): a
member of theirs that draws from a generator or reads a clock, itself or
through other members of theirs, is forbidden as what it calls is (but
TURNED_OFF). Each finding names its rule. The mode scripts the logic's
sources name, which the screen and the server's replay both run in the
logic's steps, are scanned for the clock, the generators and hash-ordered
table walks. The --unfused archives (the logic built at -O2 for a processor
with fused multiply-add) must hold no such instruction: a contracted
a * b + c rounds once where other builds round twice. The compile lines
of the logic and of the libraries that build and replay a battle for the
server (LOGIC_OBJECT) in each --compile-commands file (what the configured
tree actually passes, a toolchain file's flags included) may hold no
value-changing float option, must end with contraction off and must fill
fresh locals; a --release-program (linked as Release links) may not hold
the start-up of crtfastmath.o, which sets flush-to-zero for the process.
Threads and the parallel algorithms' execution policies are refused too.

--self-test plants each forbidden thing, in a source, in copies of the
replay's own sources (REPLAY_PLANTS), and behind a header of
elsewhere compiled with CXX, an engine member that draws inside compiled
with CXX, and a multiply-add compiled with contraction, and fails unless
each is found and a source of near misses is not, planted compile lines
and a program linked with crtfastmath.o; with --cmake it also builds the
Release copy (cmake/ReleaseCopy.cmake) of libraries whose source or library
COMPILE_FLAGS set contraction, and expects each refused (and a copy given
Release flags that set it, which the library's options override, not), and
configures projects whose float options cmake/BattleFloats.cmake refuses.
"""

import argparse
import bisect
import concurrent.futures
import functools
import json
import os
import platform
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402  (the one reader of the layer table)

# The logic, and the script host whose calls the mode scripts make inside the logic's steps.
LAYERS = ("game_battle", "game_battle_script")
# The clock itself turns display and server time into logic steps, and
# stamps each message with the server time it was made at; nothing else in
# the logic may read what it has consumed.
CLOCK = re.compile(r"(^|/)(?:SyncManager|BaseMessage)\.(h|cpp)$")
# The one unit that calls the C library's transcendental functions, built
# without contraction and pinned by golden values.
MATH = re.compile(r"(^|[/:])BattleMath\.(h|cpp)(\.o)?$")


def call(names):
    """A call of a free function (plain, :: or std::), not of a member."""
    return re.compile(r"(?<![\w.>:])(?:(?:std)?::)?(?:" + names + r")\s*\(")


C_GENERATOR = "s?rand|rand_r|s?random|[delmnjs]rand48|seed48|lcong48|arc4random(?:_uniform|_buf)?|getrandom|getentropy"
WALL_CLOCK = "time|clock|gettimeofday|clock_gettime|ftime|timespec_get|__rdtscp?|_rdtsc"
ENGINE_TIME = "VLTime|VLFrameClock|VLSteadyClock|VLStepClock|VLDirector|VLScheduler"
TRANSCENDENTAL = "(?:a?(?:sin|cos|tan)h?|atan2|exp2?|expm1|log(?:2|10|1p)?|pow|cbrt|hypot)[fl]?"
# What the clock has consumed of display and server time: the clock's own.
CLOCK_READS = "getLogicElapseTime|getServerTime|getServerFrameCount"
LONG_DOUBLE_CALL = (r"(?:sqrt|fabs|floor|ceil|fmod|round|lround|llround|trunc|rint|lrint|llrint|nearbyint|frexp|"
                    r"ldexp|modf|fma|fmax|fmin|fdim|copysign|nextafter|nexttoward|remainder|remquo|scalbn|ilogb)l")
NUMBER_READ = "strto(?:d|f|ld)|atof|sto(?:d|f|ld)|v?f?s?scanf"
INTEGER = (r"(?:const\s+)?(?:std::)?(?:size_t|ptrdiff_t|u?int(?:max|ptr|8|16|32|64)?_t|unsigned|"
           r"(?:unsigned\s+|signed\s+)?(?:long\s+long|long|int|short|char))")

# name: (why, source patterns, symbol patterns on demangled names)
RULES = {
    "C library generator": (
        "its sequence and its seed belong to the process, not to the battle",
        [call(C_GENERATOR)],
        [re.compile(r"^(?:" + C_GENERATOR + r")$")]),
    "engine generator": (
        "the engine's helper draws from a generator of the process, seeded once on first use (the engine's "
        "array's random member too)",
        [re.compile(r"\bvlEngineRandom\w*"), re.compile(r"\brandomObject\s*\(")],
        [re.compile(r"^vela::vlEngineRandom"), re.compile(r"^vela::VLArray::randomObject\(")]),
    "standard library generator": (
        "random_device is not reproducible at all, and the engines and distributions differ between "
        "standard libraries; the logic draws from the battle's seeded sequence alone",
        [re.compile(r"\b(?:random_device|mt19937(?:_64)?|minstd_rand0?|default_random_engine|ranlux\w*|knuth_b"
                    r"|\w+_distribution|(?:linear_congruential|mersenne_twister|subtract_with_carry)_engine)\b")],
        [re.compile(r"random_device")]),
    "standard library shuffle": (
        "a shuffle or a sample draws as its standard library decides (random_shuffle from the C library's "
        "generator), so clients of other builds reorder otherwise",
        # (sample qualified: a helper of that name is the sources' own.)
        [call(r"shuffle|random_shuffle"), re.compile(r"(?<![\w.>])std::(?:ranges::)?sample\s*\(")],
        [re.compile(r"^std::(?:shuffle|random_shuffle|sample)<")]),
    "wall clock": (
        "the time of day differs between clients and between runs",
        [call(WALL_CLOCK), re.compile(r"\b(?:system|steady|high_resolution|utc|tai|gps|file)_clock\b")],
        [re.compile(r"^(?:" + WALL_CLOCK + r")$"), re.compile(r"_clock::now\(\)")]),
    "display time": (
        "how display frames fall differs between clients; the logic counts its own steps",
        [re.compile(r"\b(?:" + ENGINE_TIME + r"|getDeltaTime|gettimeofdayVela|monotonicVela)\b"),
         re.compile(r"\b(?:" + CLOCK_READS + r")\b")],
        [re.compile(r"^vela::(?:" + ENGINE_TIME + r")::"), re.compile(r"^CSyncManager::(?:" + CLOCK_READS + r")\(")]),
    "unordered container": (
        "the order of its iteration follows hashes and bucket counts, which differ between standard libraries",
        [re.compile(r"\bunordered_(?:multi)?(?:map|set)\b")],
        [re.compile(r"_Prime_rehash_policy|__next_prime")]),
    "standard hash": (
        "its values differ between standard libraries, and for a pointer between processes",
        [re.compile(r"\bhash\s*<")],
        [re.compile(r"^std::_Hash_bytes|^std::hash<")]),
    "pointer order": (
        "addresses differ between processes, so whatever is ordered by them differs too",
        # (Ordered containers, comparators and sorts of pointers: keyed_orders and value_orders.)
        # A transparent comparator orders whatever it is given, pointers too.
        [re.compile(r"\b(?:less|greater|less_equal|greater_equal)\s*<\s*(?:void\s*)?>"),
         re.compile(r"\b(?:std|ranges)\s*::\s*(?:less|greater|less_equal|greater_equal)\s*(?:\{\s*\}|\(\s*\))"),
         # An owner's order is the address of its shared control block.
         re.compile(r"\bowner_less\b"),
         # Two addresses taken and compared.
         re.compile(r"(?<![\w)\]&])&\s*\w+(?:(?:\.|->)\w+)*\s*[<>]=?\s*&\s*\w+"),
         # Two addresses of what pointers point at (&*x), or std::addressof's, compared.
         re.compile(r"(?<![\w)\]&])&\s*\*\s*\w+(?:(?:\.|->)\w+)*\s*[<>]=?\s*&"),
         re.compile(r"\baddressof\s*\((?:[^()]|\([^()]*\))*\)\s*[<>]=?(?![<>=])\s*(?:&|(?:std\s*::\s*)?addressof\b)"),
         # The engine's set iterates its members in address order.
         re.compile(r"\bVLSet\b"),
         # An address turned into a number (a seed, a key, a tie-break); other casts: scoped_pointer_orders.
         re.compile(r"\breinterpret_cast\s*<\s*" + INTEGER + r"\s*>")],
        [re.compile(r"^vela::VLSet::")]),
    "float order": (
        "a NaN among floats breaks the strict weak order that sorting and ordered containers need: what they "
        "make of it differs between standard libraries; order by a key that cannot be NaN",
        [], []),
    "locale-dependent read": (
        "the C library's and the streams' reading of a number follows the process's locale, which the player's "
        "machine sets (a decimal comma reads \"1.5\" as 1): the logic reads numbers through battle/BattleText.h",
        # (A stream's >>: stream_reads.)
        [call(NUMBER_READ)],
        [re.compile(r"^(?:strto(?:d|f|ld)|atof|__isoc\d\d_v?f?s?scanf|v?f?s?scanf)$"),
         re.compile(r"^std::(?:istream|basic_istream<[^()]*>)::(?:operator>>|_M_extract)")]),
    "long double": (
        "its size and precision differ between processors and ABIs (80 bits on x86, 64 or 128 elsewhere)",
        [re.compile(r"\blong\s+double\b"),
         # A long double literal (a float's digits and L), and the C library's long double functions.
         re.compile(r"(?<![\w.])(?:\d+\.\d*|\.\d+|\d+(?=[eE]))(?:[eE][+-]?\d+)?[lL]\b"), call(LONG_DOUBLE_CALL)],
        [re.compile(r"^(?:" + LONG_DOUBLE_CALL + r")$")]),
    "floating-point environment": (
        "the rounding mode and the environment the logic computes in are the process's defaults on every client",
        [call(r"fesetround|fesetenv|feupdateenv|feholdexcept|_controlfp(?:_s)?|_mm_setcsr")],
        [re.compile(r"^(?:fesetround|fesetenv|feupdateenv|feholdexcept)$")]),
    "environment read": (
        "the process's environment differs between machines",
        [call(r"(?:secure_)?getenv")], [re.compile(r"^(?:secure_)?getenv$")]),
    "locale-dependent text": (
        "std::to_string writes a float as the C library's %f does, by the locale's decimal point",
        [], []),
    "pointer text": (
        "%p writes an address, which differs between processes: whatever reads or keys by that text differs too",
        [], []),
    "floating-point pragma": (
        "it changes how a part of a source computes floats, past the options the library compiles with, which "
        "the Release copy and these checks hold to",
        [re.compile(r"#\s*pragma\s+(?:clang\s+(?:fp|optimize)|GCC\s+(?:optimize|push_options|target)"
                    r"|STDC\s+(?:FP_CONTRACT|FENV_ACCESS|FENV_ROUND|CX_LIMITED_RANGE)|float_control|fp_contract"
                    r"|fenv_access|optimize)\b"),
         re.compile(r"__attribute__\s*\(\(\s*(?:__)?(?:optimize|target)(?:__)?\b"),
         re.compile(r"\[\[\s*(?:gnu|clang|__gnu__)\s*::\s*(?:__)?(?:optimize|target)(?:__)?\b")],
        []),
    "static state": (
        "a static or namespace variable outlives the battle: what one battle leaves in it the next one starts "
        "from, which a fresh client does not (state belongs to the battle's objects, which each battle makes "
        "anew; constants are const or constexpr, a singleton's instance is cleared by its battle)",
        [], []),
    "parallel algorithm": (
        "an execution policy hands the work to threads as the standard library's back-end decides (a sum of "
        "doubles then adds in another order on each machine), and reduce and the scans may regroup a sum even "
        "without one: the logic adds in the order it writes",
        [re.compile(r"\bexecution\s*::\s*(?:seq|par|par_unseq|unseq)\b"),
         re.compile(r"\b(?:sequenced|parallel|parallel_unsequenced|unsequenced)_policy\b"),
         re.compile(r"#\s*include\s*<execution>"),
         # (qualified: a helper of the sources named reduce is theirs.)
         re.compile(r"(?<![\w.>])std::(?:ranges::)?(?:transform_)?(?:reduce|inclusive_scan|exclusive_scan)\s*\(")],
        # A thread back-end of the parallel algorithms.
        [re.compile(r"^tbb::|^(?:GOMP_|__kmpc_|omp_)")]),
    "thread": (
        "a thread's work interleaves with the battle's steps as the machine schedules it, differently on every "
        "run and client",
        [re.compile(r"\bstd\s*::\s*(?:thread|jthread|async)\b"), call(r"pthread_create|thrd_create")],
        [re.compile(r"^(?:pthread_create|thrd_create)$"), re.compile(r"^std::thread::_M_start_thread\("),
         re.compile(r"^std::__future_base::_Async_state_common")]),
    "transcendental function": (
        "the logic calls these through battle::math, one unit built without contraction whose values "
        "are pinned; a direct call may be folded or inlined otherwise at each optimisation level",
        [call(TRANSCENDENTAL)],
        [re.compile(r"^(?:" + TRANSCENDENTAL + r")$")]),
}

# The scripts of the battles without a story of their own, which the battle
# on the screen and the server's replay of an arena battle both run inside
# the logic's steps (the ones the logic's sources name, under res/), and the
# sections' stories, which a section's replay runs likewise: they
# may read neither the clock nor a generator of the process (the script
# interface's own clock and draws included) and may walk no table in its
# hash order.
SCRIPT_NAME = re.compile(r'^"([\w/.-]+\.lua)"$')
SCRIPT_RULES = {
    "script clock": (
        "the time of day and the battle's client time differ between clients and between runs",
        # os as a value (os["clock"], local o = os, rawget(os, "time")) reaches them under any name.
        re.compile(r"\bos\s*\.\s*(?:time|clock|date)\b|(?<![\w.:])os\b(?!\s*\.\s*\w)|:\s*getBattleTime\s*\(")),
    "script generator": (
        "Lua's generator and the script interface's draws take the process's sequence, not the battle's",
        re.compile(r"\bmath\s*\.\s*random(?:seed)?\b|(?<![\w.:])math\b(?!\s*\.\s*\w)|:\s*random(?:Number|Uint)\s*\(")),
    "script table order": (
        "pairs and next walk a table in the order of its hashes, which follows addresses for objects (whether "
        "next(t) is nil, an emptiness test, does not)",
        # (next as a value: `for k, v in next, t do`; table.foreach walks as next does.)
        re.compile(r"(?<![\w.:])(?:pairs\b|next\b(?!\s*\((?:\s*[\w.]+\s*\)\s*[=~]=\s*nil\b)))"
                   r"|\btable\s*\.\s*foreach\b")),
    "script global table": (
        "the global table and a function's environment reach the clock, the generators and the walks by any "
        "spelling",
        re.compile(r"(?<![\w.:])(?:_G|getfenv|setfenv)\b")),
    "script address": (
        "tostring of a table, a function or userdata is its address, which differs between processes (a number's "
        "text is string.format's), and collectgarbage's counts follow the process's memory",
        re.compile(r"(?<![\w.:])(?:tostring|collectgarbage)\s*\(")),
    "script environment": (
        "the process's environment differs between machines",
        re.compile(r"\bos\s*\.\s*getenv\b")),
    "script order from the screen": (
        "a hook the screen alone raises (a menu, a click, a panel, a talk) runs on one client and not in the "
        "server's replay: an order sent from it reaches the battle on one side only",
        None),
}
# The hooks only the battle's screen raises, and the script calls that
# order the battle.
SCREEN_HOOKS = (r"registerLua(?:CityMenuShow|CityMenuHide|CheckClickCity|CheckClickGeneralIco|ClickAutoEnterGeneral|"
                r"ShowPveStarPanel|ClosePveStarPanel|GuideTipComplete|TalkComplete)")
SCRIPT_ORDERS = re.compile(r":\s*(?:sendtroops|aiSendtroop|npcSendtroops|storySendtroops|setGeneralEnterCity|"
                           r"generalEnterCity|generalLeaveCity|playerEnterCity|playerLeaveCity|triggerSkill|"
                           r"setBattleResult|luaSetMoraleValue)\s*\(")
LUA_BLOCK = re.compile(r"(?<![\w.:])(function|do|if|end)(?!\w)")


def lua_function_body(code, start):
    """The text of the Lua function whose 'function' keyword is at code[start], to its 'end'."""
    depth = 0
    for m in LUA_BLOCK.finditer(code, start):
        depth += -1 if m.group(1) == "end" else 1
        if depth == 0:
            return code[start:m.end()]
    return code[start:]


def screen_hook_orders(code):
    """(offset, text) for each order a handler of a screen-only hook sends:
    a function given to the hook, or a named one defined in the script."""
    found = []
    for m in re.finditer(r":\s*" + SCREEN_HOOKS + r"\s*\(\s*(function\b|\w+)", code):
        handler = m.group(1)
        if handler == "function":
            body_start = m.start(1)
        else:
            named = re.search(r"\bfunction\s+" + re.escape(handler) + r"\s*\(|\b" + re.escape(handler) +
                              r"\s*=\s*function\b", code)
            if not named:
                continue
            body_start = named.start() if named.group(0).startswith("function") else code.index("function",
                                                                                                 named.start())
        body = lua_function_body(code, body_start)
        found += [(body_start + o.start(), o.group(0)) for o in SCRIPT_ORDERS.finditer(body)]
    return found
SCRIPT_COMMENT_OR_STRING = re.compile(r'--\[(=*)\[.*?\]\1\]|--[^\n]*|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

LITERAL_OR_COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
POINTER_ALIAS = re.compile(r"\btypedef\s+(?:const\s+)?[\w:]+\s*\*\s*(\w+)\s*;"
                           r"|\busing\s+(\w+)\s*=\s*(?:const\s+)?[\w:]+\s*\*\s*;")
ARGUMENT = r"\s*(?:const\s+)?(?:[\w:]+\s*\*|auto\s*(?:&&|&|\*)?)\s*(?:const\s+)?(\w+)\s*"
# A function or lambda of two pointer arguments, and a generic one (whose
# arguments may be pointers: their type is not in sight).
TWO_POINTERS = re.compile(r"\(" + ARGUMENT + "," + ARGUMENT + r"\)[^;{]*\{")
SEQUENCE = re.compile(r"\b(?:vector|deque|list|array)\s*<")
# The ordered containers and comparators that order by their first argument.
KEYED = re.compile(r"\b(?:(?:multi)?(?:map|set)|priority_queue|less|greater|less_equal|greater_equal)\s*<")
# A type that holds an address its order follows: a pointer, or a smart pointer (ordered by its address).
HOLDS_ADDRESS = re.compile(r"\*|\b(?:shared_ptr|unique_ptr)\b")
HOLDS_FLOAT = re.compile(r"\b(?:float|double)\b")
ORDERED_BY = {"pointer order": HOLDS_ADDRESS, "float order": HOLDS_FLOAT}


# Each source is read three times (its aliases, its containers, its rules).
@functools.lru_cache(maxsize=None)
def blanked(text):
    """The text with comments and the insides of literals blanked out, lines
    and a literal's quotes kept in place (a call given a text shows it)."""
    def blank(m):
        text = m.group(0)
        if text[0] in "\"'":
            return text[0] + re.sub(r"[^\n]", " ", text[1:-1]) + text[-1]
        return re.sub(r"[^\n]", " ", text)
    return LITERAL_OR_COMMENT.sub(blank, text)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


# The algorithms that order a range by its values when given no comparator.
ORDERING = r"(?:stable_)?sort|(?:min|max|minmax)_element"
# Those that take a middle position between the range's ends.
ORDERING_AROUND = r"nth_element|partial_sort"
# A comparator that orders by the values themselves.
DEFAULT_ORDER = (r"(?:\{\s*\}|(?:std::)?(?:ranges::)?(?:less|greater)\s*(?:<\s*>)?\s*(?:\{\s*\}|\(\s*\)))")


def template_arguments(code, start):
    """The top-level arguments of the template argument list whose '<' is
    code[start], and the offset after its '>'; None when it does not close."""
    depth, begin, arguments = 0, start + 1, []
    for at in range(start, min(len(code), start + 400)):
        c = code[at]
        if c in "<([":
            depth += 1
        elif c in ">)]":
            depth -= 1
            if depth == 0:
                return arguments + [code[begin:at]], at + 1
        elif c == "," and depth == 1:
            arguments.append(code[begin:at])
            begin = at + 1
        elif c in ";{}":
            break
    return None, start


def typed_containers(code):
    """(name, rule) for the containers the code declares (members and
    locals) whose elements hold addresses or floats, each ordered by them."""
    found = set()
    for head in SEQUENCE.finditer(code):
        arguments, after = template_arguments(code, head.end() - 1)
        name = re.match(r"\s*(?:&\s*)?(\w+)", code[after:]) if arguments else None
        if name:
            found |= {(name.group(1), rule) for rule, holds in ORDERED_BY.items() if holds.search(arguments[0])}
    return found


# Where an ordered container takes its comparator among its template arguments.
COMPARATOR_AT = {"set": 1, "multiset": 1, "map": 2, "multimap": 2, "priority_queue": 2}


def keyed_orders(code):
    """(offset, text, rule) for each ordered container or comparator whose
    key holds an address or a float (a pair, a tuple or a smart pointer
    too); a container given a comparator of its own is not (std::less or
    std::greater of a pointer, and a transparent one, are found as
    comparators themselves)."""
    found = []
    for head in KEYED.finditer(code):
        arguments, after = template_arguments(code, head.end() - 1)
        kind = re.match(r"\w+", head.group(0)).group(0)
        if not arguments or len(arguments) > COMPARATOR_AT.get(kind, len(arguments)):
            continue
        for rule, holds in ORDERED_BY.items():
            if holds.search(arguments[0]):
                found.append((head.start(), " ".join(code[head.start():after].split()), rule))
    return found


def value_orders(code, containers=frozenset()):
    """(offset, text, rule) for each sort, search for the least or greatest,
    partial sort or nth element of a container of pointers or floats by
    its values (no comparator given), and each sort by a comparator of two
    floats. containers: (name, rule) of such containers declared elsewhere
    (a header's members)."""
    found = []
    # Only the names the code holds can match (a header's many containers are named in few of its users).
    for name, rule in sorted(c for c in typed_containers(code) | set(containers) if c[0] in code):
        # The container itself or a member of an object: units, squad.units, this->squad->units.
        n = r"(?:\w+\s*(?:\.|->)\s*)*" + re.escape(name)
        begin, end = n + r"\s*\.\s*begin\s*\(\s*\)", n + r"\s*\.\s*end\s*\(\s*\)"
        middle = r"[^,;()]*(?:\([^()]*\)[^,;()]*)*"
        pattern = (r"\b(?:" + ORDERING + r")\s*\(\s*" + begin + r"\s*,\s*" + end + r"\s*\)"
                   r"|\b(?:" + ORDERING_AROUND + r")\s*\(\s*" + begin + r"\s*," + middle + r",\s*" + end + r"\s*\)"
                   r"|\b(?:lower_bound|upper_bound|equal_range|binary_search)\s*\(\s*" + begin + r"\s*,\s*" + end +
                   r"\s*," + middle + r"\)"
                   r"|\b" + n + r"\s*\.\s*sort\s*\(\s*\)"
                   # The whole range, by its values: no comparator, or the default one, and no projection.
                   r"|\branges\s*::\s*(?:" + ORDERING + r"|min|max|minmax)\s*\(\s*" + n +
                   r"\s*(?:,\s*" + DEFAULT_ORDER + r")?\s*\)"
                   r"|\branges\s*::\s*(?:" + ORDERING_AROUND + r")\s*\(\s*" + n + r"\s*," + middle +
                   r"(?:,\s*" + DEFAULT_ORDER + r")?\s*\)")
        found += [(m.start(), m.group(0), rule) for m in re.finditer(pattern, code)]
    floats = (r"\b(?:" + ORDERING + "|" + ORDERING_AROUND +
              r")\s*\([^;]*?\[[^\]]*\]\s*\(\s*(?:const\s+)?(?:float|double)\b")
    found += [(m.start(), m.group(0), "float order") for m in re.finditer(floats, code)]
    return [(at, " ".join(text.split()), rule) for at, text, rule in found]


def pointer_aliases(code):
    return {name for pair in POINTER_ALIAS.findall(code) for name in pair if name}


def unaliased(code, aliases):
    """The code with each alias of a pointer type followed by its star, so
    that the rules see a set of it as a set of pointers."""
    if not aliases:
        return code
    return re.sub(r"\b(" + "|".join(sorted(aliases)) + r")\b(?!\s*;)", r"\1*", code)


def body_at(code, start):
    """The braced block that opens at code[start]."""
    depth = 0
    for end in range(start, len(code)):
        depth += {"{": 1, "}": -1}.get(code[end], 0)
        if depth == 0:
            return code[start:end + 1]
    return code[start:]


def address_comparisons(code):
    """Comparisons of a function's or lambda's two pointer (or generic)
    arguments themselves: an order, or a tie-break, by address."""
    found = []
    for head in TWO_POINTERS.finditer(code):
        first, second = (re.escape(name) for name in head.groups())
        body = body_at(code, head.end() - 1)
        side = r"(?<![\w.>])(?:{})\s*[<>]=?\s*(?:{})(?![\w.\-\[(])"
        for match in re.finditer(side.format(first, second) + "|" + side.format(second, first), body):
            found.append((head.end() - 1 + match.start(), match.group(0)))
    return found


# A declaration of a pointer: a local, a parameter, a member or a range-for's element.
POINTER_DECLARATION = re.compile(r"(?:^|(?<=[;{}(,]))\s*(?:const\s+)?([\w:]+)(?:\s*<[^<>;{}()]*>)?\s*\*+\s*"
                                 r"(?:const\s+)?(\w+)\s*(?=[,)=;\[{]|:(?!:))", re.M)
NOT_A_TYPE = {"return", "delete", "throw", "case", "else", "do", "goto", "sizeof", "co_return", "co_yield"}


def scope_end(code, start):
    """Where a name declared at code[start] goes out of sight: the end of the
    function or statement whose parameter list it is in, else of its block."""
    depth, at = 0, start
    while at < len(code):
        c = code[at]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
            if depth < 0:
                # A parameter: to the end of the body or statement the list heads.
                rest = re.search(r"[{;]", code[at:])
                if not rest:
                    return len(code)
                opening = at + rest.start()
                return opening + len(body_at(code, opening)) if code[opening] == "{" else opening
        elif c == "{":
            # A block in sight of the name: past it.
            at += len(body_at(code, at))
            continue
        elif c == "}":
            return at
        at += 1
    return len(code)


def pointer_names(code):
    """(name, begin, end): each name declared as a pointer and where it is in sight."""
    found = []
    for m in POINTER_DECLARATION.finditer(code):
        if m.group(1) not in NOT_A_TYPE:
            found.append((m.group(2), m.start(2), scope_end(code, m.end(2))))
    return found


def is_pointer(names, word, at):
    word = word.strip()
    return (word == "this" or re.fullmatch(r"&\s*[\w.]+(?:->\w+)*", word) is not None or
            any(name == word and begin <= at < end for name, begin, end in names))


def call_arguments(code, opening):
    """The top-level arguments of the call whose '(' or '{' is code[opening], and the offset after it."""
    closing = {"(": ")", "{": "}"}[code[opening]]
    depth, begin, arguments = 0, opening + 1, []
    for at in range(opening, min(len(code), opening + 400)):
        c = code[at]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return (arguments + [code[begin:at]], at + 1) if c == closing else (None, at)
        elif c == "," and depth == 1:
            arguments.append(code[begin:at])
            begin = at + 1
        elif c == ";":
            break
    return None, opening


INTEGER_CAST = re.compile(r"(?<![\w:])(?:std::)?(?:size_t|ptrdiff_t|u?int(?:max|ptr|8|16|32|64)?_t|unsigned|long|"
                          r"int|short|char)\s*\(|\(\s*" + INTEGER + r"\s*\)\s*(?=[\w&])")
# A tie-break or a pair's order over a tuple of values.
TUPLE = re.compile(r"(?<![\w.>])(?:std::)?(?:tie|make_tuple|forward_as_tuple|make_pair|tuple|pair)\s*"
                   r"(?:<[^;{}()]*>)?\s*[({]")
LEAST_OF = re.compile(r"(?<![\w.>])(?:std::)?(?:ranges::)?(?:min|max|minmax)\s*\(")
BIT_CAST = re.compile(r"\bbit_cast\s*<[^;{}()]*>\s*\(")


# Two names compared or subtracted (not members, calls or elements of theirs, nor shifts).
NAMED_COMPARISON = re.compile(r"(?<![\w.>:<-])(\w+)\s*(<=>|<=|>=|<(?![<])|>(?![>])|-(?![->=]))\s*(\w+)\b"
                              r"(?!\s*(?:->|\.|\[|\(|::|<))")
# Copies of bytes, which turn a pointer given by its address into a number.
BYTE_COPY = re.compile(r"(?<![\w.>])(?:std::)?(?:memcpy|memmove|__builtin_memcpy)\s*\(")
COMPARISON_OPERATOR = re.compile(r"\boperator\s*(?:<=>|<=|>=|<|>)\s*\(")


def named_pointer_orders(code, names):
    """(offset, text) for each order of two pointer names in sight (a
    comparison or a difference), each pointer copied byte by byte into
    another object, each ordered container or comparator keyed by the type
    of a pointer name, and each comparison operator of a class that compares
    a pointer member of its own with the other object's."""
    found = []
    for m in NAMED_COMPARISON.finditer(code):
        if m.group(1) != m.group(3) and all(is_pointer(names, w, m.start()) for w in (m.group(1), m.group(3))):
            found.append((m.start(), m.group(0)))
    for m in BYTE_COPY.finditer(code):
        arguments, after = call_arguments(code, m.end() - 1)
        if arguments and len(arguments) == 3 and is_pointer(names, arguments[1], m.start()) and \
                arguments[1].strip().startswith("&"):
            source = arguments[1].strip()[1:].strip()
            if any(name == source and begin <= m.start() < end for name, begin, end in names):
                found.append((m.start(), code[m.start():after]))
    for m in KEYED.finditer(code):
        arguments, after = template_arguments(code, m.end() - 1)
        key = re.fullmatch(r"\s*decltype\s*\(\s*(\w+)\s*\)\s*", arguments[0]) if arguments else None
        if key and is_pointer(names, key.group(1), m.start()):
            found.append((m.start(), " ".join(code[m.start():after].split())))
    members = {name for name, _, _ in names}
    for m in COMPARISON_OPERATOR.finditer(code):
        opening = re.search(r"[{;]", code[m.end():])
        if not opening or code[m.end() + opening.start()] != "{":
            continue
        body_start = m.end() + opening.start()
        body = body_at(code, body_start)
        own = r"(?:this\s*->\s*)?(\w+)\s*(?:<=>|<=|>=|<|>)\s*\w+\s*(?:\.|->)\s*(\w+)\b(?!\s*\()"
        for c in re.finditer(own, body):
            if c.group(1) == c.group(2) and c.group(1) in members:
                found.append((body_start + c.start(), c.group(0)))
    return found


def scoped_pointer_orders(code):
    """(offset, text) for each order of pointers that only their names show:
    the least or greatest of two pointers, a tuple of a pointer compared, a
    pointer turned into a number by a cast or a bit cast, and those of
    named_pointer_orders."""
    names = pointer_names(code)
    found = named_pointer_orders(code, names)
    for m in LEAST_OF.finditer(code):
        arguments, after = call_arguments(code, m.end() - 1)
        if arguments and len(arguments) == 2 and all(is_pointer(names, a, m.start()) for a in arguments):
            found.append((m.start(), code[m.start():after]))
    for m in TUPLE.finditer(code):
        arguments, after = call_arguments(code, m.end() - 1)
        compared = (re.match(r"\s*[<>]=?(?![<>])", code[after:]) or
                    re.search(r"(?<![<>])[<>]=?\s*$", code[max(0, m.start() - 8):m.start()]))
        if arguments and compared and any(is_pointer(names, a, m.start()) for a in arguments):
            found.append((m.start(), code[m.start():after]))
    for m in INTEGER_CAST.finditer(code):
        if m.group(0).endswith("("):
            arguments, after = call_arguments(code, m.end() - 1)
        else:
            operand = re.match(r"&\s*\w+|\w+", code[m.end():])
            arguments, after = [operand.group(0)], m.end() + operand.end()
        if arguments and len(arguments) == 1 and is_pointer(names, arguments[0], m.start()):
            found.append((m.start(), code[m.start():after]))
    for m in BIT_CAST.finditer(code):
        arguments, after = call_arguments(code, m.end() - 1)
        if arguments and len(arguments) == 1 and is_pointer(names, arguments[0], m.start()):
            found.append((m.start(), code[m.start():after]))
    return found


# A member function of no arguments declared to return a pointer: a getter of one.
POINTER_GETTER = re.compile(r"[\w>]\s*\*+\s*(\w+)\s*\(\s*\)\s*(?:const\s*)?(?:override\s*)?[;{]")
# A getter's result on each side of an order: a.entity->getHolder() < b.entity->getHolder().
CHAIN = r"\w+(?:\s*(?:\.|->)\s*\w+)*\s*(?:\.|->)\s*(\w+)\s*\(\s*\)"
GETTER_ORDER = re.compile(r"(?<![\w.>])" + CHAIN + r"\s*(?:<=>|<=|>=|<(?![<=])|>(?![>=]))\s*" + CHAIN)


def pointer_getters(code):
    return {m.group(1) for m in POINTER_GETTER.finditer(code) if m.group(1) not in NOT_A_TYPE}


def getter_orders(code, getters):
    """(offset, text) for each order of two results of getters declared to return a pointer."""
    return [(m.start(), m.group(0)) for m in GETTER_ORDER.finditer(code)
            if m.group(1) in getters and m.group(2) in getters]


# A conversion that writes an address as text (flags, width and precision allowed).
POINTER_CONVERSION = re.compile(r"%[-+#0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?p")


def pointer_formats(raw):
    """(offset, text) for each string literal of the source that formats a pointer with %p."""
    return [(m.start(), m.group(0)) for m in LITERAL_OR_COMMENT.finditer(raw)
            if m.group(0)[0] == '"' and POINTER_CONVERSION.search(m.group(0))]


# A class's members (and getters) that hold or give a float.
CLASS_HEAD = re.compile(r"\b(?:struct|class|union)\s+(\w+)[^;{()]*\{")
FLOAT_MEMBER = re.compile(r"\b(?:float|double)\s+(\w+)\s*(?:[;=,{\[]|\(\s*\)\s*const\b)")


def float_members(code):
    """(class, name) of the float members and getters the code's classes
    declare (not the locals of their member functions), and (class, None)
    for each class, so that a class known to hold no float is known."""
    names = set()
    for head in CLASS_HEAD.finditer(code):
        body = body_at(code, head.end() - 1)[1:-1]
        # The class's own level: nested bodies (member functions, nested classes) blanked.
        own, depth = [], 0
        for c in body:
            depth += {"{": 1, "}": -1}.get(c, 0)
            own.append(c if depth == 0 and c != "}" else " ")
        names |= {(head.group(1), None)} | {(head.group(1), n) for n in FLOAT_MEMBER.findall("".join(own))}
    return names


def float_names(floats, kind=None):
    """The float members of the class `kind` (a type, its const, stars and &
    aside) where its class is known, else of every class (a generic or an
    unknown type)."""
    name = re.sub(r"\bconst\b|[\s*&]", "", kind or "").split("::")[-1]
    if name and any(c == name for c, _ in floats):
        return {n for c, n in floats if c == name and n}
    return {n for _, n in floats if n}


# An argument, its type (a pointer, a reference or generic) and its name.
TYPED_ARGUMENT = r"\s*(?:const\s+)?([\w:]+\s*\*|[\w:]+\s*&|auto\s*(?:&&|&|\*)?)\s*(?:const\s+)?(\w+)\s*"
TWO_OBJECTS = re.compile(r"\(" + TYPED_ARGUMENT + "," + TYPED_ARGUMENT + r"\)[^;{]*\{")


def float_member_orders(code, floats):
    """(offset, text) for each comparator of two objects (pointers,
    references or generic) that orders them by a float member of theirs."""
    found = []
    if not any(name in code for name in float_names(floats)):
        return found
    member = r"(?:{})\s*(?:->|\.)\s*(\w+)\b(?:\s*\(\s*\))?"
    for head in TWO_OBJECTS.finditer(code):
        kind, first, _, second = head.groups()
        # The members compared are the first argument's type's (the second's is of the same type).
        names = float_names(floats, kind)
        body = body_at(code, head.end() - 1)
        for a, b in ((first, second), (second, first)):
            pattern = member.format(re.escape(a)) + r"\s*[<>]=?\s*" + member.format(re.escape(b))
            for m in re.finditer(pattern, body):
                if m.group(1) == m.group(2) and m.group(1) in names:
                    found.append((head.end() - 1 + m.start(), m.group(0)))
    return found


STREAM = (r"(?:std::)?(?:w?(?:i|io)?stringstream|w?i?fstream|w?istream|w?iostream|"
          r"basic_(?:i|io)?stringstream<[^;{}()]*>|basic_istream<[^;{}()]*>)")
TEXT_DECLARATION = re.compile(r"(?:^|(?<=[;{}(,]))\s*(?:std::)?w?string\s*&?\s*(\w+)\s*(?=[,)=;\[{])", re.M)
STREAM_NAME = re.compile(r"\b" + STREAM + r"\s*&{0,2}\s*(\w+)")


def stream_reads(code):
    """(offset, text) for each read of a stream with >> (a declared stream,
    a temporary one, or the standard input): what a stream reads as a number
    follows the locale; writing one, or reading its lines, does not read one."""
    names = set(STREAM_NAME.findall(code)) | {"cin", "wcin"}
    texts = [(m.group(1), m.start(1), scope_end(code, m.end(1))) for m in TEXT_DECLARATION.finditer(code)]
    pattern = (r"(?:\b(?:std::)?(?:" + "|".join(sorted(names)) + r")|\b" + STREAM +
               r"\s*[({][^;{}]*[)}])\s*>>(?!=)")
    found = []
    for m in re.finditer(pattern, code):
        # What the chain reads into: a text or the skipping of blanks reads no number.
        chain = re.match(r"(?:\s*[\w:]+\s*>>)*\s*[\w:]+", code[m.end():])
        targets = re.findall(r"[\w:]+", chain.group(0)) if chain else []
        if targets and all(t in ("ws", "std::ws") or any(name == t and begin <= m.start() < end
                                                            for name, begin, end in texts) for t in targets):
            continue
        found.append((m.start(), m.group(0)))
    return found


FLOAT_DECLARATION = re.compile(r"(?:^|(?<=[;{}(,]))\s*(?:const\s+)?(?:float|double)\s*&?\s*(\w+)\s*(?=[,)=;\[{])",
                               re.M)
TO_STRING = re.compile(r"(?<![\w.>])(?:std::)?to_w?string\s*\(")


def float_texts(code, floats):
    """(offset, text) for each std::to_string of a float: a literal, a name
    declared a float where it is in sight, or a float member or getter."""
    names = [(m.group(1), m.start(1), scope_end(code, m.end(1))) for m in FLOAT_DECLARATION.finditer(code)]
    found = []
    for m in TO_STRING.finditer(code):
        arguments, after = call_arguments(code, m.end() - 1)
        if not arguments or len(arguments) != 1:
            continue
        value = arguments[0].strip()
        member = re.fullmatch(r"[\w.\->\s]*(?:\.|->)\s*(\w+)\s*(?:\(\s*\))?", value)
        literal = re.fullmatch(r"[\d.]*(?:\d\.|\.\d|\d[eE][+-]?\d)[\d.eE+-]*[fF]?", value)
        named = any(name == value and begin <= m.start() < end for name, begin, end in names)
        if literal or named or (member and member.group(1) in float_names(floats)):
            found.append((m.start(), code[m.start():after]))
    return found


# A declaration that opens a statement or follows an access label: a type, the name, its parameters.
OWN_FUNCTION = re.compile(r"(?:^|(?<=[;{}])|(?<=[^:]:))\s*(?:(?:static|virtual|inline|constexpr|explicit)\s+)*"
                          r"([\w:<>]+)\s*[*&]?\s+(" + TRANSCENDENTAL + r")\s*\(", re.M)


def own_functions(code):
    """The names of transcendental functions the code declares of its own (a
    member log() that writes a line, a level's exp())."""
    return {m.group(2) for m in OWN_FUNCTION.finditer(code) if m.group(1) not in NOT_A_TYPE}


def not_the_library(code, match, own):
    """Whether an unqualified call of a transcendental function's name is of
    another function: one the sources declare, or one given a text."""
    if "::" in match.group(0):
        return False
    name = re.match(r"\w+", match.group(0)).group(0)
    return name in own or code[match.end():].lstrip().startswith('"')


# A static (or thread_local) variable: a function's local, a class's member or a namespace's.
STATIC_VARIABLE = re.compile(r"\b(?:static|thread_local)\s+([^;{}()=]*?)\s*\b(\w+)\s*(?:\[[^\]]*\]\s*)*(?=[=;{])")
STATIC_OR_THREAD = re.compile(r"\b(?:static|thread_local)\b")
# A declaration at namespace scope, its initialiser cut off: a type and a name.
NAMESPACE_VARIABLE = re.compile(r"^\s*([^;]*?[\w>*&])\s*\b(\w+)\s*(?:\[[^\]]*\]\s*)*$")
NOT_A_VARIABLE = re.compile(r"\b(?:const|constexpr|constinit|extern|typedef|using|template|friend|return|namespace|"
                            r"class|struct|enum|union|operator|static_assert|inline|virtual|explicit)\b")
# Statics that hold no battle's state, by (source, name): why.
STATIC_ALLOWED = {
    ("Classes/battle/formula/HarmNumeral.cpp", "missingLogged"): "whether a line was logged, read by nothing else",
    # Marks and change counts compared for equality alone, with values no
    # earlier battle's objects hold: where they start makes no difference.
    ("Classes/battle/base/collision/CollisionEntity.cpp", "g_eyeMarks"): "a mark compared for equality",
    ("Classes/battle/base/collision/CollisionEntity.cpp", "g_touchMarks"): "a mark compared for equality",
    ("Classes/battle/player/BattlePlayer.cpp", "g_synthesizeChanges"): "a change count compared for equality",
    ("Classes/battle/base/collision/CollisionEntity.cpp", "g_leaving"): "a scratch list emptied at each use",
}


NAMESPACE_OPENING = re.compile(r"\bnamespace(?:\s+[\w:]+)?\s*$|\bextern\s*\"C\"\s*$")


def namespace_level(code):
    """The code with every braced block but a namespace's (or an extern
    "C" one's) turned into one ';' of blanks, a namespace's braces into ';'
    and preprocessor lines blanked: what is left is the declarations at
    namespace scope, one statement before each ';'."""
    code = re.sub(r"(?m)^[ \t]*#.*$", lambda m: " " * len(m.group(0)), code)
    out, at = [], 0
    for m in re.finditer(r"[{}]", code):
        if m.start() < at:
            continue
        before = code[at:m.start()]
        if m.group(0) == "}" or NAMESPACE_OPENING.search(before[-200:]):
            out.append(before + ";")
            at = m.end()
            continue
        block = body_at(code, m.start())
        out.append(before + ";" + re.sub(r"[^\n]", " ", block[1:]))
        at = m.start() + len(block)
    out.append(code[at:])
    return "".join(out)


def own_class(code, kind):
    """Whether `kind` (a static's type, its stars and & aside) is a class the
    code names members of: a singleton's instance of its own class."""
    name = re.sub(r"[\s*&]+", " ", kind).split()
    if len(name) != 1 or not re.fullmatch(r"[\w:]+", name[0]):
        return False
    name = re.escape(name[0].split("::")[-1])
    return re.search(r"\b" + name + r"\s*::\s*~?\w|\b(?:class|struct)\s+" + name + r"\b", code) is not None


def points_at_mutable(kind):
    """Whether a static's type is a pointer, itself const, to data that is
    not: what it points at is state the pointer's const does not hold."""
    kind = " ".join(kind.split())
    return (re.search(r"\*\s*const$", kind) is not None and
            not re.search(r"\b(?:const|constexpr)\b", kind[:kind.rindex("*")]))


def outer_type(kind):
    """The type with its template arguments left out: a pointer among them is not the variable's own."""
    kind = " ".join(kind.split())
    while re.search(r"<[^<>]*>", kind):
        kind = re.sub(r"<[^<>]*>", "", kind)
    return kind


def not_a_variable(kind):
    words = set(NOT_A_VARIABLE.findall(kind))
    if words == {"const"} and "*" in outer_type(kind) and not re.search(r"\*\s*const$", outer_type(kind)):
        # A pointer to constant data is itself a variable: `static const T* p = find()` keeps the first find.
        return False
    return bool(words) and not points_at_mutable(kind)


def static_states(code, shown):
    """(offset, text) for each static or namespace-scope variable that is not
    a constant, a singleton's instance of its own class nor allowed."""
    found = []
    for m in STATIC_VARIABLE.finditer(code):
        if not not_a_variable(m.group(1)):
            found.append((m.start(), m.group(1), m.group(2), m.group(0)))
    for statement in re.finditer(r"[^;]*;", namespace_level(code)):
        # Its declarator, before an initialiser; a static one the loop above found.
        head = re.split(r"[={]", statement.group(0)[:-1], maxsplit=1)[0].strip()
        m = NAMESPACE_VARIABLE.match(head)
        if (m and "(" not in head and not not_a_variable(m.group(1)) and not STATIC_OR_THREAD.search(head) and
                m.group(1).split()[0] not in NOT_A_TYPE):
            at = statement.start() + len(statement.group(0)) - len(statement.group(0).lstrip())
            found.append((at, m.group(1), m.group(2), statement.group(0).strip()))
    return [(at, what) for at, kind, name, what in found
            if not own_class(code, kind) and not any(shown.endswith(path) and name == allowed
                                                     for path, allowed in STATIC_ALLOWED)]


PRAGMA_OPERATOR = re.compile(r'\b_Pragma\s*\(\s*"')
STRING_AT = re.compile(r'"((?:\\.|[^"\\\n])*)"')


def pragma_operators(raw, plain):
    """(offset, text) for each _Pragma whose text is a pragma the rules forbid
    (its text is a literal, which the blanked code `plain` no longer holds)."""
    pragma = RULES["floating-point pragma"][1][0]
    found = []
    for m in PRAGMA_OPERATOR.finditer(plain):
        text = STRING_AT.match(raw, m.end() - 1)
        if text and pragma.match("#pragma " + re.sub(r"\\(.)", r"\1", text.group(1))):
            found.append((m.start(), raw[m.start():text.end()] + ")"))
    return found


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def read_code(path, aliases=frozenset()):
    """The file's code, comments and literals blanked, each pointer alias (its own and `aliases`) starred."""
    code = blanked(read_text(path))
    return unaliased(code, set(aliases) | pointer_aliases(code))


def scan_source(path, shown, aliases=frozenset(), containers=frozenset(), floats=frozenset(), own=frozenset(),
                getters=frozenset()):
    """A source's findings; the others of the tree: aliases of pointer types,
    (name, rule) of containers of pointers or floats, names of float members,
    of transcendental functions of the sources' own and of getters of pointers."""
    raw = read_text(path)
    code = read_code(path, aliases)
    findings = [(shown, line_of(code, at), "pointer order", what)
                for at, what in address_comparisons(code) + scoped_pointer_orders(code) +
                getter_orders(code, set(getters) | pointer_getters(code))]
    findings += [(shown, line_of(raw, at), "pointer text", what) for at, what in pointer_formats(raw)]
    findings += [(shown, line_of(code, at), "float order", what)
                 for at, what in float_member_orders(code, set(floats) | float_members(code))]
    findings += [(shown, line_of(code, at), "locale-dependent read", what) for at, what in stream_reads(code)]
    findings += [(shown, line_of(code, at), "locale-dependent text", what)
                 for at, what in float_texts(code, set(floats) | float_members(code))]
    findings += [(shown, line_of(code, at), "static state", what) for at, what in static_states(code, shown)]
    findings += [(shown, line_of(raw, at), "floating-point pragma", what)
                 for at, what in pragma_operators(raw, blanked(raw))]
    findings += [(shown, line_of(code, at), rule, what)
                 for at, what, rule in keyed_orders(code) + value_orders(code, containers)]
    own = set(own) | (set() if MATH.search(shown) else own_functions(code))
    for rule, (_, patterns, _) in RULES.items():
        matches = [m for pattern in patterns for m in pattern.finditer(code)]
        if rule == "display time" and CLOCK.search(shown):
            matches = [m for m in matches if not re.fullmatch(CLOCK_READS, m.group(0))]
        if rule == "transcendental function":
            matches = [] if MATH.search(shown) else [m for m in matches if not not_the_library(code, m, own)]
        findings += [(shown, line_of(code, m.start()), rule, " ".join(m.group(0).split())) for m in matches]
    return [(where, line, rule, " ".join(what.split())) for where, line, rule, what in findings]


def scan_sources(root, paths):
    """Each source, with the pointer aliases, containers of pointers or
    floats, float members and own transcendental names of all of them (a
    header's typedef and members are used in its sources)."""
    aliases = set()
    for path in paths:
        aliases |= pointer_aliases(read_code(os.path.join(root, path)))
    containers, floats, own, getters = set(), set(), set(), set()
    for path in paths:
        code = read_code(os.path.join(root, path), aliases)
        containers |= typed_containers(code)
        getters |= pointer_getters(code)
        floats |= float_members(code)
        # battle::math's names stand for the library's: an unqualified call of one may be either.
        own |= set() if MATH.search(path) else own_functions(code)
    findings = []
    for path in paths:
        findings += scan_source(os.path.join(root, path), path, aliases, containers, floats, own, getters)
    return sorted(set(findings))


def scan_script(path, shown):
    """A mode script's uses of what determinism forbids, its comments and strings left out."""
    with open(path, encoding="utf-8", errors="replace") as f:
        code = SCRIPT_COMMENT_OR_STRING.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), f.read())
    found = [(shown, line_of(code, m.start()), rule, " ".join(m.group(0).split()))
             for rule, (_, pattern) in SCRIPT_RULES.items() if pattern for m in pattern.finditer(code)]
    return found + [(shown, line_of(code, at), "script order from the screen", " ".join(what.split()))
                    for at, what in screen_hook_orders(code)]


def mode_scripts(root, sources):
    """The scripts under res/ that string literals of the sources name."""
    names = set()
    for path in sources:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            names |= {m.group(1) for m in map(SCRIPT_NAME.match, LITERAL_OR_COMMENT.findall(f.read())) if m}
    return sorted(p for p in (os.path.join("res", name) for name in names) if os.path.isfile(os.path.join(root, p)))


# The story scripts the sections of the shipped tables name: the server's
# replay of a section runs its story inside the logic's steps as the screen does.
SECTION_TABLE = os.path.join("res", "dbc", "pve_map.json")


def section_scripts(root):
    """The scripts under res/ that a row of the sections' table names as its story."""
    with open(os.path.join(root, SECTION_TABLE), encoding="utf-8") as f:
        rows = json.load(f).get("Items", [])
    names = {row.get("StoryURL") for row in rows if isinstance(row, dict)}
    return sorted(os.path.join("res", name) for name in names
                  if isinstance(name, str) and name and os.path.isfile(os.path.join(root, "res", name)))


def section_script_plant(scratch):
    """A copy of the tables naming a story that reads the clock: the story is
    among the scripts scanned, and its read is found."""
    tree = os.path.join(scratch, "sections")
    os.makedirs(os.path.join(tree, "res", "dbc"))
    os.makedirs(os.path.join(tree, "res", "battle", "story"))
    with open(os.path.join(tree, SECTION_TABLE), "w") as f:
        json.dump({"Items": [{"StoryURL": "battle/story/told.lua"}, {"StoryURL": ""}]}, f)
    with open(os.path.join(tree, "res", "battle", "story", "told.lua"), "w") as f:
        f.write("local started = os.time()\n")
    scripts = section_scripts(tree)
    if scripts != [os.path.join("res", "battle", "story", "told.lua")]:
        return [f"the sections' stories: found {scripts or 'none'}, expected res/battle/story/told.lua"]
    found = {f[2] for f in scan_scripts(tree, scripts)}
    return [] if found == {"script clock"} else [f"a section's story: found {sorted(found) or 'nothing'}, "
                                                 f"expected script clock"]


def scan_scripts(root, scripts):
    return sorted(finding for path in scripts for finding in scan_script(os.path.join(root, path), path))


def undefined_symbols(archive):
    """(object, demangled name) for every symbol an object of the archive needs from elsewhere."""
    listing = subprocess.run(["nm", "-A", "-C", "-u", archive], check=True, capture_output=True, text=True).stdout
    symbols = []
    for line in listing.splitlines():
        match = re.match(r"^(.*?):\s+U (.+)$", line)
        if match:
            symbols.append((match.group(1), re.sub(r"@.*$", "", match.group(2))))
    return symbols


def scan_archives(archives):
    findings = []
    for archive in archives:
        for where, symbol in undefined_symbols(archive):
            for rule, (_, _, patterns) in RULES.items():
                if rule == "transcendental function" and MATH.search(where):
                    continue
                if any(p.search(symbol) for p in patterns):
                    findings.append((where, 0, rule, symbol))
    return sorted(set(findings))


# The rules whose symbols an engine member may not reach for the logic to call it.
DRAWS_OR_CLOCKS = ("C library generator", "engine generator", "standard library generator", "wall clock",
                   "display time")
# objdump -t -r: the symbol table's functions (value, flags, section, size,
# name) and each section's relocations (offset, type, symbol).
FUNCTION_SYMBOL = re.compile(r"^([0-9a-f]+) .{6}F (\S+)\t([0-9a-f]+) (.+)$")
RELOCATIONS_OF = re.compile(r"^RELOCATION RECORDS FOR \[(.+)\]:$")
RELOCATION = re.compile(r"^([0-9a-f]+) R_\w+\s+(.+?)(?:[+-]0x[0-9a-f]+)?$")


def function_references(archive):
    """{function: the symbols its code refers to} of every function of the
    archive's objects: each relocation of a section goes to the function
    of the symbol table that covers its offset (objdump -t -r, which reads
    no instruction: the engine's libraries are large)."""
    listing = subprocess.run(["objdump", "-t", "-r", "-C", archive], check=True, capture_output=True,
                             text=True).stdout
    references = {}
    functions, section = {}, None
    for line in listing.splitlines():
        if MEMBER.match(line):
            functions, section = {}, None
        elif FUNCTION_SYMBOL.match(line):
            value, where, size, name = FUNCTION_SYMBOL.match(line).groups()
            functions.setdefault(where, []).append((int(value, 16), int(value, 16) + int(size, 16), name))
            references.setdefault(name, set())
        elif RELOCATIONS_OF.match(line):
            section = sorted(functions.get(RELOCATIONS_OF.match(line).group(1), []))
            starts = [begin for begin, _, _ in section]
        elif section and RELOCATION.match(line):
            offset, symbol = RELOCATION.match(line).groups()
            at = int(offset, 16)
            k = bisect.bisect_right(starts, at) - 1
            if k >= 0 and at < section[k][1]:
                references[section[k][2]].add(re.sub(r"@.*$", "", symbol))
    return references


def forbidden_rule(symbol):
    for rule in DRAWS_OR_CLOCKS:
        if any(p.search(symbol) for p in RULES[rule][2]):
            return rule
    return None


# Reads of a clock inside the linked libraries that the logic's use turns
# off: the script engine's time limit for a call, which the battle's script
# host sets to none (CBattleLua::initLuaEngine), so that the battle's calls
# end by their instruction and memory budgets alike on every machine.
TURNED_OFF = {"vela::VLLuaLimits::checkTime(lua_State*)"}


def engine_reaches(engines):
    """{engine function: (rule, the forbidden symbol it reaches)} for each
    function of the engine archives that calls a generator or a clock,
    itself or through other functions of theirs (but those TURNED_OFF)."""
    references = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for found in pool.map(function_references, engines):
            for function, symbols in found.items():
                references.setdefault(function, set()).update(symbols)
    for function in TURNED_OFF:
        references.pop(function, None)
    reaches = {}
    for function, symbols in references.items():
        for symbol in sorted(symbols):
            rule = forbidden_rule(symbol)
            if rule:
                reaches[function] = (rule, symbol)
                break
    grown = True
    while grown:
        grown = False
        for function, symbols in references.items():
            if function in reaches:
                continue
            through = next((s for s in sorted(symbols) if s in reaches), None)
            if through:
                reaches[function] = (reaches[through][0], f"{reaches[through][1]} through {through}")
                grown = True
    return reaches


def scan_engine_calls(archives, engines):
    """The logic's calls of engine members that draw or read a clock inside."""
    if not engines:
        return []
    reaches = engine_reaches(engines)
    findings = set()
    for where, symbol in (s for archive in archives for s in undefined_symbols(archive)):
        if symbol in reaches and not forbidden_rule(symbol):
            rule, inside = reaches[symbol]
            findings.add((where, 0, rule, f"{symbol}, which calls {inside}"))
    return sorted(findings)


# x86 (vfmadd231sd, vfnmsub132ps, ...) and AArch64 (fmadd, fnmsub, fmla).
FUSED = re.compile(r"^\s*[0-9a-f]+:\s+(v?fn?m(?:add|sub)\w*|fml[as])\b")
FUNCTION = re.compile(r"^[0-9a-f]+ <(.+)>:$")
MEMBER = re.compile(r"^(\S+):\s+file format")


def fused_instructions(archive):
    """(object, function) for each fused multiply-add the archive's code holds."""
    listing = subprocess.run(["objdump", "-d", "-C", "--no-show-raw-insn", archive], check=True,
                             capture_output=True, text=True).stdout
    member = function = None
    found = []
    for line in listing.splitlines():
        if MEMBER.match(line):
            member = MEMBER.match(line).group(1)
        elif FUNCTION.match(line):
            function = FUNCTION.match(line).group(1)
        elif FUSED.match(line):
            found.append((f"{archive}:{member}", function))
    return found


def scan_fused(archives):
    counts = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        listed = list(pool.map(fused_instructions, archives))
    for where in (w for found in listed for w in found):
        counts[where] = counts.get(where, 0) + 1
    return sorted((where, 0, "fused multiply-add", f"{n} in {function}") for (where, function), n in counts.items())


# Options that let the compiler change what a float computes (reassociate,
# take a reciprocal, drop signed zeros, NaNs or infinities), on or off per
# source and target as contraction is; their -fno- forms restore the default.
VALUE_CHANGING = re.compile(r"(?<![\w-])(?:-Ofast|-f(?:fast-math|unsafe-math-optimizations|associative-math|"
                            r"reciprocal-math|no-signed-zeros|finite-math-only|cx-limited-range|"
                            r"excess-precision=fast|fp-model=(?:fast|aggressive))|-mrecip\b|/fp:fast)")
CMAKE_COMMAND = re.compile(r"\b(\w+)\s*\(")
# The commands that set options for their whole directory and those below.
DIRECTORY_WIDE = re.compile(r"^(?:add_compile_options|add_definitions|set|string|list|set_directory_properties)$",
                            re.I)


def cmake_commands(text):
    """(offset, name, arguments) of each command of a CMake file, its comments blanked."""
    text = re.sub(r'"(?:\\.|[^"\\])*"|#[^\n]*', lambda m: m.group(0) if m.group(0)[0] == '"' else
                  " " * len(m.group(0)), text)
    found, at = [], 0
    for m in CMAKE_COMMAND.finditer(text):
        if m.start() < at:
            continue
        depth = 0
        for end in range(m.end() - 1, len(text)):
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            if depth == 0:
                break
        found.append((m.start(), m.group(1), text[m.end():end]))
        at = end + 1
    return found


def float_options(text, shown, logic_dirs, here):
    """(file, line, rule, text) for each value-changing float option a CMake
    file (in directory `here`) sets on the logic: on one of its targets, on
    a source of a directory of the logic, or for a directory the logic's
    sources are in or below."""
    targets = r"\b(?:" + "|".join(LAYERS) + r")\b"
    holds_logic = any(d == here or d.startswith(here + "/") or not here for d in logic_dirs)
    found = []
    for at, name, arguments in cmake_commands(text):
        option = VALUE_CHANGING.search(arguments)
        if not option:
            continue
        on_target = re.search(targets, arguments) is not None
        on_source = name.lower() in ("set_source_files_properties", "set_property") and here in logic_dirs
        directory = DIRECTORY_WIDE.match(name) is not None and holds_logic
        if on_target or on_source or directory:
            found.append((shown, line_of(text, at), "value-changing float option", f"{name}(... {option.group(0)})"))
    return found


def scan_cmake(root, sources):
    """The project's CMake files' value-changing float options on the logic (build trees left out)."""
    logic_dirs = {os.path.dirname(path) for path in sources}
    findings = []
    for top, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith((".", "build")))
        here = os.path.relpath(top, root).replace(os.sep, "/")
        here = "" if here == "." else here
        for name in sorted(f for f in files if f == "CMakeLists.txt" or f.endswith(".cmake")):
            shown = f"{here}/{name}" if here else name
            findings += float_options(read_text(os.path.join(top, name)), shown, logic_dirs, here)
    return findings


# The objects of the logic on a tree's compile lines: its layers' libraries,
# the twin's builds of it at each level, and what builds and replays a battle
# for the server (the battle's controller and builders, the model's data and
# its line-up, the runner's replay and program), which compile as it does.
LOGIC_OBJECT = re.compile(r"(?:^|/)CMakeFiles/(game_battle|game_battle_script|battle_logic_\w+|game_battle_net|"
                          r"game_model_data|battle_replay|battle_runner)\.dir/")
CONTRACTION = re.compile(r"(?<![\w-])-ffp-contract=(\w+)")
FRESH_FILL = re.compile(r"(?<![\w-])-ftrivial-auto-var-init=(?:zero|pattern)(?!\S)")
# What crtfastmath.o adds to a program: a start-up function that sets the
# processor's flush-to-zero and denormals-are-zero bits for the whole process.
FAST_MATH_START = re.compile(r"^[0-9a-f]*\s+[tT] set_fast_math$", re.M)


def compile_lines(path):
    """(object, arguments) of each compile line of a compile_commands.json."""
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    lines = []
    for entry in entries:
        arguments = entry.get("arguments") or shlex.split(entry.get("command", ""))
        output = entry.get("output")
        if not output and "-o" in arguments[:-1]:
            output = arguments[arguments.index("-o") + 1]
        lines.append((output or entry.get("file", ""), arguments))
    return lines


def scan_compile_lines(path):
    """What the configured tree's compile lines of the logic pass: a value-changing
    float option, contraction not left off, and locals without a defined fill."""
    findings = []
    for output, arguments in compile_lines(path):
        target = LOGIC_OBJECT.search(output)
        if not target:
            continue
        line = " ".join(arguments)
        where = f"{path}: {output}"
        option = VALUE_CHANGING.search(line)
        if option:
            findings.append((where, 0, "value-changing float option", option.group(0)))
        contractions = CONTRACTION.findall(line)
        if not contractions or contractions[-1] != "off":
            findings.append((where, 0, "floating-point contraction",
                             f"-ffp-contract={contractions[-1]}" if contractions else "no -ffp-contract=off"))
        if not FRESH_FILL.search(line):
            findings.append((where, 0, "unfilled locals", "no -ftrivial-auto-var-init=zero"))
    return findings


def scan_programs(programs):
    """Programs linked as Release links them whose start-up sets flush-to-zero (crtfastmath.o)."""
    findings = []
    for program in programs:
        symbols = subprocess.run(["nm", program], check=True, capture_output=True, text=True).stdout
        if FAST_MATH_START.search(symbols):
            findings.append((program, 0, "fast-math start-up", "crtfastmath.o's set_fast_math"))
    return findings


# Outside the logic's layers, what builds a battle's set-up and runs its
# replay: the battle runner the server replays each report with, the
# builders of a battle from the server's records and the model's build of a
# player's line-up from the server's replies. The server's replay is only
# the client's battle if these build and run it alike in every process.
REPLAY_SOURCES = (
    ("app/battle_runner", re.compile(r"\w+\.(?:h|cpp)")),
    ("Classes/battle/net", re.compile(r"\w*Builder\.(?:h|cpp)")),
    ("Classes/model/data", re.compile(r"PlayerInfoDataLineUp\.cpp")),
)


def replay_sources(root):
    """The sources under root that REPLAY_SOURCES name."""
    found = []
    for folder, pattern in REPLAY_SOURCES:
        here = os.path.join(root, folder)
        names = sorted(os.listdir(here)) if os.path.isdir(here) else []
        found += [f"{folder}/{name}" for name in names if pattern.fullmatch(name)]
    return found


def unmatched_replay_patterns(paths):
    """The entries of REPLAY_SOURCES that name no source of `paths` (a
    renamed file would leave the rules blind to it)."""
    return [f"{folder}/{pattern.pattern}" for folder, pattern in REPLAY_SOURCES
            if not any(os.path.dirname(p) == folder and pattern.fullmatch(os.path.basename(p)) for p in paths)]


def logic_sources(root):
    layers = check_layers.read_table(root)
    owner, _ = check_layers.assign(root, layers)
    return sorted(path for path, layer in owner.items() if layer.name in LAYERS)


def report(findings):
    for where, line, rule, what in findings:
        print(f"{where}:{line}: {rule}: {what}" if line else f"{where}: {rule}: {what}")


def check(root, archives, unfused, engines, compile_commands=(), programs=()):
    replay = replay_sources(root)
    missing = unmatched_replay_patterns(replay)
    if missing:
        print("the battle's replay sources are not where the rules look for them: " + ", ".join(missing))
        return False
    sources = logic_sources(root) + replay
    scripts = sorted(set(mode_scripts(root, sources)) | set(section_scripts(root)))
    # The objdump listings run beside the scans of the sources.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        engine_calls, fused = pool.submit(scan_engine_calls, archives, engines), pool.submit(scan_fused, unfused)
        findings = scan_sources(root, sources) + scan_scripts(root, scripts) + scan_archives(archives)
        findings += scan_cmake(root, sources)
        findings += [f for path in compile_commands for f in scan_compile_lines(path)] + scan_programs(programs)
        findings += engine_calls.result() + fused.result()
    report(findings)
    if findings:
        print("\nthe battle's logic must not use these:")
        for rule in sorted({f[2] for f in findings}):
            why = RULES[rule][0] if rule in RULES else SCRIPT_RULES[rule][0] if rule in SCRIPT_RULES else BUILD_WHY[rule]
            print(f"  {rule}: {why}")
        return False
    print(f"the {len(sources)} sources of the logic, its script host, the battle runner, the battles' builders and "
          f"the line-up model, the {len(scripts)} mode and section scripts they and the tables name "
          f"and {len(archives)} libraries use nothing determinism forbids, nor anything of the {len(engines)} "
          f"libraries they link that draws or reads a clock; "
          f"no fused multiply-add in {len(unfused)} built for it")
    return True


# One planted source per rule, each line forbidden.
SOURCE_PLANTS = {
    "C library generator": ["unsigned int a = arc4random();",
                            "int a = rand() % 6;", "std::srand(7);", "long b = ::random();", "double c = drand48();"],
    "standard library generator": ["std::random_device device;", "std::mt19937 engine(seed);",
                                   "std::uniform_int_distribution<int> pick(0, 5);"],
    "wall clock": ["unsigned long long t = __rdtsc();",
                   "time_t t = time(nullptr);", "long c = std::clock();", "gettimeofday(&tv, nullptr);",
                   "clock_gettime(CLOCK_MONOTONIC, &ts);", "auto n = std::chrono::steady_clock::now();"],
    "display time": ["float dt = director->getDeltaTime();", "vela::VLTime::gettimeofdayVela(&t, nullptr);",
                     "double now = clock->getLogicElapseTime();",
                     "unsigned int frame = clock->getServerFrameCount();",
                     "unsigned int at = CSyncManager::sharedSyncManager()->getServerTime();"],
    "unordered container": ["std::unordered_map<int, Unit*> byId;", "std::unordered_set<int> seen;"],
    "standard hash": ["size_t h = std::hash<std::string>()(name);", "std::size_t k = std::hash<const Unit*>{}(u);"],
    "pointer order": ["std::set<Unit*> targets;", "std::map<const Unit*, int> order;",
                      "std::sort(v.begin(), v.end(), std::less<Unit*>());",
                      "auto key = reinterpret_cast<uintptr_t>(unit);",
                      "std::sort(v.begin(), v.end(), [](Unit* a, Unit* b) { return a < b; });",
                      "std::vector<Unit*> units; std::sort(units.begin(), units.end());",
                      "std::vector<Unit*> units; auto first = std::min_element(units.begin(), units.end());",
                      "std::deque<const Unit*> q; auto last = std::max_element(q.begin(), q.end());",
                      "vela::VLSet* targets = new vela::VLSet();",
                      "typedef Unit* UnitPtr; std::set<UnitPtr> targets;",
                      "using Target = const Unit*; std::map<Target, int> order;",
                      "std::set<Unit*, std::less<>> targets;",
                      "std::sort(v.begin(), v.end(), std::less<>());",
                      "std::priority_queue<Unit*> nearest;",
                      "std::priority_queue<Unit*, std::vector<Unit*>> nearest;",
                      "auto byRange = [](const Unit* a, const Unit* b) {\n"
                      "    return a->range != b->range ? a->range < b->range : a < b;\n};",
                      "bool first(const Unit& a, const Unit& b) { return &a < &b; }",
                      "std::set<std::pair<int, CSoldier*>> byRange;",
                      "std::map<std::tuple<int, const Unit*>, int> seen;",
                      "std::set<std::shared_ptr<Unit>> alive;",
                      "std::sort(v.begin(), v.end(), std::less<std::pair<int, Unit*>>());",
                      "std::vector<std::pair<int, Unit*>> ranked; std::sort(ranked.begin(), ranked.end());",
                      "unsigned int seed = static_cast<unsigned int>(reinterpret_cast<size_t>(this));",
                      "auto key = reinterpret_cast<unsigned long long>(unit);",
                      "long key = (long)&unit;",
                      "std::sort(v.begin(), v.end(), [](auto a, auto b) { return a < b; });",
                      "auto order = [](const auto& a, const auto& b) { return b > a; };",
                      "std::vector<Unit*> units; std::nth_element(units.begin(), units.begin() + 3, units.end());",
                      "std::vector<Unit*> units; std::partial_sort(units.begin(), units.begin() + k, units.end());",
                      "auto byRange = [](const Unit* a, const Unit* b) {\n"
                      "    return std::tie(a->range, a) < std::tie(b->range, b);\n};",
                      "const Unit* lead(const Unit* a, const Unit* b) { return std::max(a, b); }",
                      "unsigned int seed = static_cast<unsigned int>(size_t(this));",
                      "Unit* unit = first; auto key = std::bit_cast<std::uint64_t>(unit);",
                      "std::vector<Unit*> units; std::ranges::sort(units);",
                      "std::vector<Unit*> units; auto least = std::ranges::min_element(units, std::ranges::less{});",
                      "std::sort(units.begin(), units.end(), [](Unit* a, Unit* b) {\n"
                      "    Unit* left = a->lead; Unit* right = b->lead;\n    return left < right;\n});",
                      "void settle(Unit* owner, Unit* other) { if (owner < other) { std::swap(owner, other); } }",
                      "long gap(Unit* first, Unit* last) { return last - first; }",
                      "void key(Unit* unit) { std::uintptr_t bits; std::memcpy(&bits, &unit, sizeof bits); }",
                      "std::vector<Unit*> units; auto at = std::lower_bound(units.begin(), units.end(), unit);",
                      "void seen(Unit* unit) { std::set<decltype(unit)> met; }",
                      "std::set<std::weak_ptr<Unit>, std::owner_less<>> watched;",
                      "std::sort(units.begin(), units.end(), std::less{});",
                      "struct Link { Unit* target;\n"
                      "    bool operator<(const Link& o) const { return target < o.target; }\n};",
                      "bool first(const Slot& a, const Slot& b) { return std::addressof(*a.entity) < "
                      "std::addressof(*b.entity); }",
                      "bool first(const Slot& a, const Slot& b) { return &*a.entity < &*b.entity; }",
                      "struct Entity { Unit* getHolder() const; };\n"
                      "bool first(const Slot& a, const Slot& b) {\n"
                      "    return a.entity->getHolder() < b.entity->getHolder(); }"],
    "pointer text": ["std::printf(\"unit %p\\n\", unit);", "snprintf(text, sizeof text, \"%-12p\", unit);"],
    "float order": ["std::vector<double> ranges; std::sort(ranges.begin(), ranges.end());",
                    "std::sort(v.begin(), v.end(), [](double a, double b) { return a < b; });",
                    "std::set<double> heights;", "std::map<float, int> byRange;",
                    "std::vector<float> f; std::nth_element(f.begin(), f.begin() + 2, f.end());",
                    "struct Unit { float range; };\n"
                    "auto nearest = [](const Unit* a, const Unit* b) { return a->range < b->range; };",
                    "struct Unit { double range() const; };\n"
                    "bool closer(const Unit& a, const Unit& b) { return b.range() > a.range(); }"],
    "engine generator": ["float roll = vela::vlEngineRandom01();", "if (vlEngineRandom01() < 0.5f) {}",
                         "Unit* pick = static_cast<Unit*>(units->randomObject());"],
    "standard library shuffle": ["std::shuffle(v.begin(), v.end(), engine);",
                                 "std::random_shuffle(v.begin(), v.end());",
                                 "std::sample(a.begin(), a.end(), out, 3, g);"],
    "locale-dependent read": ["double v = std::strtod(text, nullptr);", "double v = atof(text);",
                              "double v = std::stod(word);", "float f = strtof(text, &end);",
                              "std::istringstream in(text); in >> value;",
                              "std::istringstream in(text); std::string word; in >> word >> value;",
                              "if (std::sscanf(text, format, &v) == 1) {}"],
    "long double": ["long double sum = 0;", "auto r = static_cast<long  double>(a) * b;", "auto r = x * 100.0L;",
                    "auto r = x * 1e3l;", "double r = sqrtl(x);", "auto r = std::fabsl(x) + ::floorl(y);"],
    "floating-point environment": ["std::fesetround(FE_UPWARD);", "fesetenv(&saved);"],
    "environment read": ["const char* speed = std::getenv(\"SPEED\");", "if (getenv(name)) {}"],
    "locale-dependent text": ["double range = 1.5; std::string shown = std::to_string(range);",
                              "std::string shown = std::to_string(2.5);",
                              "struct Unit { float range; };\n"
                              "std::string shown(const Unit& u) { return std::to_string(u.range); }"],
    "floating-point pragma": ["#pragma clang fp contract(fast)", "#pragma GCC optimize(\"O3\")",
                              "#pragma STDC FP_CONTRACT ON", "#pragma float_control(precise, off)",
                              "__attribute__((optimize(\"fast-math\"))) double f();",
                              "[[gnu::optimize(\"fast-math\")]] double f();",
                              "_Pragma(\"GCC optimize(\\\"O3\\\")\") double f();"],
    "static state": ["int kept() { static std::vector<int> ids; return int(ids.size()); }",
                     "namespace { unsigned int battles = 0; }", "static std::set<std::string> handed;",
                     "thread_local int depth = 0;", "std::vector<int> g_targets;",
                     "struct Check { static std::vector<int> kept; };",
                     "int kept() { static std::vector<int>* const ids = new std::vector<int>();\n"
                     "    return int(ids->size()); }",
                     "Unit* const g_spare = new Unit();",
                     "const Row* found(int id) { static const Row* first = table().row(id); return first; }"],
    "parallel algorithm": ["double total = std::reduce(std::execution::par, v.begin(), v.end(), 0.0);",
                           "std::for_each(std::execution::par_unseq, v.begin(), v.end(), step);",
                           "double total = std::reduce(v.begin(), v.end());",
                           "std::inclusive_scan(v.begin(), v.end(), out.begin());", "#include <execution>",
                           "void run(const std::execution::parallel_policy& policy);"],
    "thread": ["std::thread worker(step);", "auto done = std::async(std::launch::async, step);",
               "pthread_create(&id, nullptr, run, nullptr);", "std::jthread worker(step);"],
    "transcendental function": ["double heading = std::atan2(dy, dx);", "double d = std::log(b + 2 * a);",
                                "float s = sinf(angle);", "double p = ::pow(x, 2.5);"],
}
# What looks like a forbidden thing and is not.
NEAR_MISSES = """// rand() and time() in a comment, std::set<Unit*> too
const char* text = "time(nullptr) rand()";
unsigned int n = registry->randomUint(0, 6);
double seconds = clock->getClientSeconds();
double t = step.time(); int r = dice.rand();
void onLogicFrame(double time);
std::map<int, Unit*> byIndex;
std::set<int> seen;
std::vector<Unit*> units; std::sort(units.begin(), units.end(), byIndex);
auto least = std::min_element(units.begin(), units.end(), byRange);
std::vector<int> values; auto most = std::max_element(values.begin(), values.end());
double heading = bm::atan2(dy, dx); double d = battle::math::log(x); double r = std::sqrt(x);
float s = vector.sin(angle); double e = unit->exp();
std::set<int, std::less<int>> ordered; std::priority_queue<int> queue;
std::priority_queue<Unit*, std::vector<Unit*>, ByRange> nearest;
typedef Unit* UnitPtr; std::vector<UnitPtr> list; std::map<int, UnitPtr> byId;
auto byRange = [](const Unit* a, const Unit* b) { return a->range < b->range || a->id < b->id; };
bool closer(const Unit* a, const Unit* b) { return a->range > b->range; }
bool both = &a && &b; int m = x & y < z;
VLSetting setting; double serverSeconds = clock->getServerSeconds();
std::map<int, std::pair<int, Unit*>> byId; std::set<std::pair<int, int>> cells; std::map<int, double> rates;
auto byIdOf = [](const auto& a, const auto& b) { return a.id < b.id; };
std::nth_element(units.begin(), units.begin() + 3, units.end(), byRange);
std::vector<double> ranges; std::sort(ranges.begin(), ranges.end(), byKey);
std::sort(ids.begin(), ids.end(), [](int a, int b) { return a < b; });
double v = battle::parseDouble(text); double w = strtod_l(text, nullptr, cLocale);
std::ostringstream out; long count = 0; long long big = 1; unsigned long wide = (unsigned long)count;
size_t n = static_cast<size_t>(count); int shuffled = deck.shuffle(3); unit->sample();
#pragma once
std::stringstream line; line << count << ' ' << 1.5; std::string shown = line.str(); std::getline(in, shown);
log("the city %d is lost", id); int exp(int points); int level = exp(gained);
std::set<Unit*, ById> targets; std::map<const Unit*, int, ById> order; std::set<double, ByKey> heights;
std::string id = std::to_string(count) + std::to_string(unit->id) + std::to_string(k * 2);
std::intptr_t offset = last - first; auto width = static_cast<std::uintptr_t>(count);
std::ranges::sort(units, {}, &Unit::id); std::ranges::sort(units, byRange); std::ranges::sort(ids);
int lower = std::min(a->id, b->id); int most = std::max(count, 3); size_t k = size_t(count);
auto byRangeThenId = [](const Unit* a, const Unit* b) { return std::tie(a->range, a->id) < std::tie(b->range, b->id); };
auto bits = std::bit_cast<std::uint32_t>(ratio); std::tie(first, unit) = pick();
struct Spot { double height; int rank; void lift() { double lifted = 2; } };
auto byRank = [](const Spot* a, const Spot* b) { return a->rank < b->rank; };
auto byLift = [](const Spot& a, const Spot& b) { return a.lifted < b.lifted; };
struct Shot { float reach; }; struct Stride { int reach; };
auto byReach = [](const Stride* a, const Stride* b) { return a->reach < b->reach; };
void step(Unit* unit, int count) { int left = count - 1; if (unit->hp < count) {} Unit* next = unit->next; }
void copy(Unit* unit, char* out) { std::memcpy(out, unit->name, 4); int shift = 1 << 3; }
struct Tie { int rank; Unit* lead; bool operator<(const Tie& o) const { return rank < o.rank; } };
std::vector<int> ids; auto at = std::lower_bound(ids.begin(), ids.end(), 3);
_Pragma("GCC diagnostic push")
std::vector<int> picked = sample(units, 3);
void words(const std::string& line) { std::istringstream in(line); std::string word; in >> word;
    in >> std::ws >> word; }
struct Slot { Unit* getHolder() const; int getRank() const; Unit* entity; };
bool ranked(const Slot& a, const Slot& b) { return a.getRank() < b.getRank() || a.getHolder() == b.getHolder(); }
bool same(const Slot& a, const Slot& b) { return std::addressof(a) == std::addressof(b) && &*a.entity == &*b.entity; }
log("%d%% of %s, %5.1f", hp, name, ratio); // %p in a comment
double sum = std::accumulate(v.begin(), v.end(), 0.0); int folded = reduce(v, 3); bool threaded = unit->thread;
std::this_thread::yield(); auto waited = pool.async(step);
"""
# Statics and namespace variables that hold no state: constants, a
# singleton's instance of its own class, functions and declarations.
STATIC_NEAR_MISSES = """#include <vector>
static constexpr int kMax = 3; static const char* const kName = "x"; static const Foo* const kNone = nullptr;
namespace { constexpr int kSteps = 3; const std::string kLabel = "a"; }
static int twice(int v); int whole(double x) { return static_cast<int>(x); } static_assert(sizeof(int) == 4);
static const std::vector<const char*> kNames = {"a"};
struct Foo { static Foo* instance(); static const int kSize = 2; Foo* next; };
Foo* Foo::instance() { static Foo* made = new Foo(); return made; }
int helper(int a) { int local = 0; return local; }
extern int shared; using Ids = std::vector<int>; template <typename T> T id(T v);
"""
# A container of pointers that a header of the logic declares, ordered by
# its values in a source (each file alone shows nothing).
SPLIT_HEADER = "#pragma once\n#include <vector>\nstruct Unit;\nstruct Squad {\n    std::vector<Unit*> members;\n};\n"
SPLIT_SOURCES = {
    "SquadSort.cpp": '#include "Squad.h"\nvoid order(Squad& s) { std::sort(s.members.begin(), s.members.end()); }\n',
    "SquadLead.cpp": '#include "Squad.h"\nUnit* lead(Squad& s)\n{\n'
                     '    return *std::min_element(s.members.begin(), s.members.end());\n}\n',
}
# Behind a header of elsewhere: the logic's source names none of these.
HIDDEN_HEADER = """#pragma once
#include <chrono>
#include <cstdlib>
#include <random>
#include <cmath>
#include <string>
#include <sys/time.h>
#include <thread>
#include <unordered_map>
namespace vela { struct VLTime { static int gettimeofdayVela(void*, void*); }; }
namespace vela { float vlEngineRandom01(); }
namespace vela { struct VLSet { VLSet(); }; }
#define ROLL() (std::rand() % 6)
inline long stamp() { timeval tv; gettimeofday(&tv, nullptr); return tv.tv_sec; }
inline long ticks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
inline unsigned int entropy() { std::random_device device; return device(); }
inline int frameTime() { return vela::VLTime::gettimeofdayVela(nullptr, nullptr); }
inline int counted(int k) { std::unordered_map<int, int> counts; counts[k] += 1; return counts[k]; }
inline int engineRoll() { return int(vela::vlEngineRandom01() * 6); }
inline int targets() { vela::VLSet set; return 0; }
inline int nameKey(const std::string& name) { return int(std::hash<std::string>()(name)); }
inline int heading(double y, double x) { return int(std::atan2(y, x)); }
inline double number(const char* text) { return std::strtod(text, nullptr); }
inline int worker() { std::thread t([] {}); t.join(); return 0; }
"""
HIDDEN_USER = """#include "hidden.h"
int play(int k, double y, double x, const std::string& name)
{
    return ROLL() + int(stamp()) + int(ticks()) + int(entropy()) + frameTime() + counted(k) + engineRoll() +
           targets() + nameKey(name) + heading(y, x) + int(number(name.c_str())) + worker();
}
"""
# Members of the engine and of the clock that read a generator or the
# server's time inside, called by the logic.
MEMBER_USER = """namespace vela { struct VLArray { void* randomObject() const; }; }
struct CSyncManager { unsigned int getServerFrameCount() const; };
void* pick(const vela::VLArray& units) { return units.randomObject(); }
unsigned int at(const CSyncManager& clock) { return clock.getServerFrameCount(); }
"""
# An engine member that draws inside, one that does so through another, and
# one that does not; the logic calls the last two. Neither source names a
# generator where the logic is.
ENGINE_SOURCE = """#include <cstdlib>
namespace vela {
struct VLBag { int draw(); int drawTwice(); int count(); };
int VLBag::draw() { return std::rand() % 6; }
int VLBag::drawTwice() { return draw() + draw(); }
int VLBag::count() { return 3; }
}
"""
ENGINE_USER = """namespace vela { struct VLBag { int drawTwice(); int count(); }; }
int play(vela::VLBag& bag) { return bag.drawTwice() + bag.count(); }
"""
# Why the build's own findings are refused.
BUILD_WHY = {
    "value-changing float option": "it lets the compiler change what a float computes (reassociate, take "
                                   "reciprocals, drop signed zeros or NaNs), which each build and optimisation "
                                   "level does otherwise",
    "fused multiply-add": "it rounds once where a build without it rounds twice: the library compiles without "
                          "contraction",
    "floating-point contraction": "a compile line of the logic that does not end with contraction off lets the "
                                  "compiler fuse multiply-adds, which round once where other builds round twice",
    "unfilled locals": "a local read before it is written reads whatever the stack held, which differs between "
                       "builds and runs: the logic starts its fresh locals as zeros (the -O0 twin as a pattern)",
    "fast-math start-up": "crtfastmath.o, which a Release link with -ffast-math pulls in, sets flush-to-zero and "
                          "denormals-are-zero for the whole process: tiny values become zero on one client only",
}
MULTIPLY_ADD = "double scaled(double a, double b, double c) { return a * b + c; }\n"
HIDDEN_RULES = {"C library generator", "standard library generator", "wall clock", "display time",
                "unordered container", "engine generator", "pointer order", "standard hash",
                "transcendental function", "locale-dependent read", "thread"}


def fused_plant(compiler, scratch):
    """A multiply-add compiled with contraction holds a fused instruction;
    compiled without, it holds none."""
    source = os.path.join(scratch, "Scale.cpp")
    with open(source, "w") as f:
        f.write(MULTIPLY_ADD)
    target = ["-mfma"] if platform.machine() in ("x86_64", "i686") else []
    problems = []
    for contract, expected in (("fast", True), ("off", False)):
        obj, archive = os.path.join(scratch, f"Scale_{contract}.o"), os.path.join(scratch, f"libscale_{contract}.a")
        subprocess.run([compiler, "-O2", *target, f"-ffp-contract={contract}", "-c", source, "-o", obj], check=True)
        subprocess.run(["ar", "rcs", archive, obj], check=True)
        if bool(scan_fused([archive])) != expected:
            problems.append(f"a multiply-add with -ffp-contract={contract}: fused instruction "
                            f"{'not ' if expected else ''}found")
    return problems


# Libraries of one multiply-add, built without contraction, and their
# Release copies (cmake/ReleaseCopy.cmake, at -O2 for a processor with fused
# multiply-add): one as it is, one whose source and one whose library sets
# contraction in the old string form of flags, one whose source sets it for
# release, and one given Release flags that set it, which the library's own
# options follow and override as on a Release compile line.
COPY_PROJECT = """cmake_minimum_required(VERSION 3.20)
project(copies CXX)
include({module})
set_source_files_properties(on_source/Scale.cpp PROPERTIES COMPILE_FLAGS -ffp-contract=fast)
set_source_files_properties(on_release/Scale.cpp PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:release>:-ffp-contract=fast>")
foreach(plant unplanted on_source on_library on_release release_flags)
    add_library(${{plant}} STATIC ${{plant}}/Scale.cpp)
    target_compile_options(${{plant}} PUBLIC -ffp-contract=off)
endforeach()
set_target_properties(on_library PROPERTIES COMPILE_FLAGS "-ffp-contract=fast -Wall")
foreach(plant unplanted on_source on_library on_release)
    vela_release_copy(${{plant}}_release ${{plant}} ${{CMAKE_BINARY_DIR}}/${{plant}}_copy)
    target_compile_options(${{plant}}_release PRIVATE -O2 {target})
endforeach()
vela_release_copy(release_flags_release release_flags ${{CMAKE_BINARY_DIR}}/release_flags_copy
                  FLAGS -O2 -ffp-contract=fast)
target_compile_options(release_flags_release PRIVATE {target})
"""
# plant: (what it is, whether the fused scan refuses its copy)
COPY_EXPECTED = {"unplanted": ("as it is", False), "on_source": ("whose source sets contraction", True),
                 "on_library": ("whose library sets contraction", True),
                 "on_release": ("whose source sets contraction for release, in lower case", True),
                 "release_flags": ("given Release flags that set contraction before its own options", False)}


def copy_plant(root, compiler, cmake, scratch):
    """The Release copy carries contraction that a source's or the library's
    COMPILE_FLAGS sets, so the fused scan refuses it; the copy of the
    library without them holds no fused instruction."""
    project, tree = os.path.join(scratch, "copies"), os.path.join(scratch, "copies", "tree")
    target = "-mfma" if platform.machine() in ("x86_64", "i686") else ""
    for plant in COPY_EXPECTED:
        os.makedirs(os.path.join(project, plant))
        with open(os.path.join(project, plant, "Scale.cpp"), "w") as f:
            f.write(MULTIPLY_ADD)
    with open(os.path.join(project, "CMakeLists.txt"), "w") as f:
        f.write(COPY_PROJECT.format(module=os.path.join(root, "cmake", "ReleaseCopy.cmake"), target=target))
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    subprocess.run([cmake, "-S", project, "-B", tree, *generator, f"-DCMAKE_CXX_COMPILER={compiler}"], check=True,
                   capture_output=True)
    subprocess.run([cmake, "--build", tree, "--target", *(f"{p}_release" for p in COPY_EXPECTED)], check=True,
                   capture_output=True)
    problems = []
    for plant, (what, refused) in COPY_EXPECTED.items():
        if bool(scan_fused([os.path.join(tree, f"lib{plant}_release.a")])) != refused:
            problems.append(f"the Release copy of a library {what}: "
                            f"{'no fused instruction: its COMPILE_FLAGS were not copied' if refused else 'fused'}")
    return problems + refusal_plant(root, compiler, cmake, generator, scratch)


# Projects of one library whose float options the configure step refuses
# (cmake/BattleFloats.cmake), and the one it configures: (what, CMake lines,
# toolchain lines, the option the refusal names or None).
REFUSAL_PLANTS = [
    ("contraction on the library", "target_compile_options(logic PRIVATE -ffp-contract=fast)", "",
     "-ffp-contract=fast"),
    ("a toolchain file's Release flags", "", 'set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O3 -DNDEBUG -ffast-math")',
     "-ffast-math"),
    ("a source's Release options", 'set_source_files_properties(Scale.cpp PROPERTIES COMPILE_OPTIONS '
     '"$<$<CONFIG:Release>:-Ofast>")', "", "-Ofast"),
    ("the library's own options", "target_compile_options(logic PUBLIC -ffp-contract=off -fno-fast-math)", "",
     None),
]
REFUSAL_PROJECT = """cmake_minimum_required(VERSION 3.20)
project(refusal CXX)
include({module})
add_library(logic STATIC Scale.cpp)
{lines}
vela_refuse_float_flags(logic)
"""


def refusal_plant(root, compiler, cmake, generator, scratch):
    """The configure step refuses contraction and value-changing float options
    that reach the logic, a toolchain file's among them, and nothing else."""
    def configure(k):
        what, lines, toolchain, option = REFUSAL_PLANTS[k]
        project = os.path.join(scratch, f"refusal{k}")
        os.makedirs(project)
        files = {"Scale.cpp": MULTIPLY_ADD, "toolchain.cmake": toolchain + "\n",
                 "CMakeLists.txt": REFUSAL_PROJECT.format(module=os.path.join(root, "cmake", "BattleFloats.cmake"),
                                                          lines=lines)}
        for name, text in files.items():
            with open(os.path.join(project, name), "w") as f:
                f.write(text)
        run = subprocess.run([cmake, "-S", project, "-B", os.path.join(project, "tree"), *generator,
                              f"-DCMAKE_CXX_COMPILER={compiler}",
                              f"-DCMAKE_TOOLCHAIN_FILE={os.path.join(project, 'toolchain.cmake')}"],
                             capture_output=True, text=True)
        if option is None:
            return [] if run.returncode == 0 else [f"{what}: the configure step failed:\n{run.stderr}"]
        if run.returncode == 0 or option not in run.stderr:
            return [f"{what}: {option} not refused when configured"]
        return []
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return [p for found in pool.map(configure, range(len(REFUSAL_PLANTS))) for p in found]
    return problems


# A tree's compile lines (object, line, the finding expected or None): the
# logic's library, a batch of its script host and the twin's copy of it, a
# library of the game's that is not the logic, and the replay's controller,
# model data and runner, which compile as the logic does.
LIBRARY_OPTIONS = "-ffp-contract=off -fno-fast-math -ftrivial-auto-var-init=zero"
COMPILE_LINE_PLANTS = [
    ("Classes/battle/CMakeFiles/game_battle.dir/unity_0.cpp.o",
     f"c++ -O3 -DNDEBUG -ffast-math {LIBRARY_OPTIONS} -c unity_0.cpp", "value-changing float option"),
    ("tests/CMakeFiles/battle_logic_release.dir/battle_release/unity_0.cpp.o",
     f"c++ -O3 {LIBRARY_OPTIONS} -ffp-contract=fast -c unity_0.cpp", "floating-point contraction"),
    ("Classes/battle/script/CMakeFiles/game_battle_script.dir/unity_0.cpp.o",
     "c++ -O2 -ffp-contract=off -fno-fast-math -c unity_0.cpp", "unfilled locals"),
    ("Classes/battle/CMakeFiles/game_battle.dir/utils/BattleMath.cpp.o",
     "c++ -O2 -fno-fast-math -ftrivial-auto-var-init=zero -c BattleMath.cpp", "floating-point contraction"),
    ("Classes/battle/CMakeFiles/game_battle.dir/map/MapLayer.cpp.o",
     f"c++ -O3 -DNDEBUG {LIBRARY_OPTIONS} -ftrivial-auto-var-init=pattern -c MapLayer.cpp", None),
    ("CMakeFiles/game_battle_view.dir/unity_0.cpp.o", "c++ -O3 -ffast-math -c unity_0.cpp", None),
    ("CMakeFiles/game_battle_net.dir/unity_0.cpp.o", "c++ -O2 -ffp-contract=off -fno-fast-math -c unity_0.cpp",
     "unfilled locals"),
    ("Classes/model/CMakeFiles/game_model_data.dir/unity_1.cpp.o", f"c++ -O2 {LIBRARY_OPTIONS} -ffp-contract=on "
     "-c unity_1.cpp", "floating-point contraction"),
    ("app/battle_runner/CMakeFiles/battle_runner.dir/main.cpp.o", f"c++ -Ofast {LIBRARY_OPTIONS} -c main.cpp",
     "value-changing float option"),
]


def compile_line_plant(scratch):
    """The compile lines of the logic in a tree's compile_commands.json are
    read for what they pass, the one given as arguments too."""
    path = os.path.join(scratch, "compile_commands.json")
    entries = [{"directory": scratch, "file": "x.cpp", "command": f"{line} -o {output}"}
               for output, line, _ in COMPILE_LINE_PLANTS]
    entries[0] = {"directory": scratch, "file": "x.cpp", "output": COMPILE_LINE_PLANTS[0][0],
                  "arguments": COMPILE_LINE_PLANTS[0][1].split()}
    with open(path, "w") as f:
        json.dump(entries, f)
    found = {(where.split(": ", 1)[1], rule) for where, _, rule, _ in scan_compile_lines(path)}
    expected = {(output, rule) for output, _, rule in COMPILE_LINE_PLANTS if rule}
    return [f"compile line {output}: {rule} {'not found' if (output, rule) in expected else 'found'}"
            for output, rule in sorted(found ^ expected)]


def program_plant(compiler, scratch):
    """A program linked with crtfastmath.o is refused; one without is not."""
    crt = subprocess.run([compiler, "-print-file-name=crtfastmath.o"], capture_output=True, text=True).stdout.strip()
    if not os.path.isabs(crt):
        return []  # the toolchain has no such start-up to pull in
    source = os.path.join(scratch, "Program.cpp")
    with open(source, "w") as f:
        f.write("int main() { return 0; }\n")
    programs = {}
    for name, extra in (("plain", []), ("fast", [crt])):
        programs[name] = os.path.join(scratch, f"program_{name}")
        subprocess.run([compiler, source, *extra, "-o", programs[name]], check=True)
    found = {where for where, _, _, _ in scan_programs(programs.values())}
    return [] if found == {programs["fast"]} else [f"a program linked with crtfastmath.o: found {sorted(found)}"]


def member_plant(compiler, scratch):
    """The symbols of the engine's random member and the clock's server frame are found."""
    source, obj, archive = (os.path.join(scratch, name) for name in ("Members.cpp", "Members.o", "libmembers.a"))
    with open(source, "w") as f:
        f.write(MEMBER_USER)
    subprocess.run([compiler, "-std=c++17", "-O0", "-c", source, "-o", obj], check=True)
    subprocess.run(["ar", "rcs", archive, obj], check=True)
    found = {(rule, what.split("(")[0]) for _, _, rule, what in scan_archives([archive])}
    expected = {("engine generator", "vela::VLArray::randomObject"),
                ("display time", "CSyncManager::getServerFrameCount")}
    return [f"a member that reads inside: {rule} {what} not found" for rule, what in sorted(expected - found)]


def engine_plant(compiler, scratch):
    """A call of an engine member that draws through another member is
    found, with what it reaches; a call of one that does not draw is not."""
    archives = {}
    for name, text in (("engine", ENGINE_SOURCE), ("user", ENGINE_USER)):
        source, obj = os.path.join(scratch, f"{name}.cpp"), os.path.join(scratch, f"{name}.o")
        archives[name] = os.path.join(scratch, f"lib{name}.a")
        with open(source, "w") as f:
            f.write(text)
        subprocess.run([compiler, "-std=c++17", "-O0", "-c", source, "-o", obj], check=True)
        subprocess.run(["ar", "rcs", archives[name], obj], check=True)
    found = scan_engine_calls([archives["user"]], [archives["engine"]])
    if [(rule, what.split(",")[0]) for _, _, rule, what in found] != [("C library generator",
                                                                       "vela::VLBag::drawTwice()")]:
        return [f"an engine member that draws through another: found {found}"]
    return []


# Faults planted in copies of the replay's own sources, each of which the
# rules must find there: the runner's mystery awards read in a hash set's
# order and its section kept in a function's static from one replay to the
# next, and a line-up model that remembers the last player's formation.
REPLAY_PLANTS = {
    "app/battle_runner/BattleRunner.cpp": (
        "unordered container",
        "std::vector<int> awardsTaken(const std::vector<int>& picked)\n{\n"
        "    std::unordered_set<int> seen(picked.begin(), picked.end());\n"
        "    return std::vector<int>(seen.begin(), seen.end());\n}\n"),
    "app/battle_runner/RunnerAchievements.cpp": (
        "static state",
        "const pb::PveMap* sectionOf(int chapter, int section)\n{\n"
        "    static const pb::PveMap* found = PVEData::getInstance()->getPveMap(chapter, section);\n"
        "    return found;\n}\n"),
    "Classes/battle/net/StoryBattleBuilder.cpp": ("wall clock", "long seedOf() { return time(nullptr); }\n"),
    "Classes/model/data/PlayerInfoDataLineUp.cpp": ("static state", "int lastFormation = 0;\n"),
}


def replay_plant(root, scratch):
    """Copies of the replay's sources with a fault planted in some: each
    must be read and found, and the unplanted copies found clean."""
    copy = os.path.join(scratch, "replay")
    paths = replay_sources(root)
    problems = [f"the replay's sources: {p} names no source" for p in unmatched_replay_patterns(paths)]
    for path in paths:
        os.makedirs(os.path.join(copy, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(copy, path), "w") as f:
            f.write(read_text(os.path.join(root, path)) + "\n" + REPLAY_PLANTS.get(path, ("", ""))[1])
    found = {}
    for where, _, rule, _ in scan_sources(copy, replay_sources(copy)):
        found.setdefault(where, set()).add(rule)
    for path in sorted(set(paths) | set(found)):
        expected = {REPLAY_PLANTS[path][0]} if path in REPLAY_PLANTS else set()
        if found.get(path, set()) != expected:
            problems.append(f"{path} planted: found {sorted(found.get(path, ())) or 'nothing'}, "
                            f"expected {sorted(expected) or 'nothing'}")
    problems += [f"{path}: not among the replay's sources" for path in sorted(set(REPLAY_PLANTS) - set(paths))]
    return problems


def split_plant(scratch):
    """The header's container seen in the sources that order it, through scan_sources alone."""
    split = os.path.join(scratch, "split")
    os.makedirs(split)
    for name, text in [("Squad.h", SPLIT_HEADER), *SPLIT_SOURCES.items()]:
        with open(os.path.join(split, name), "w") as f:
            f.write(text)
    alone = [f for name in SPLIT_SOURCES for f in scan_source(os.path.join(split, name), name)]
    found = {f[0] for f in scan_sources(split, ["Squad.h", *SPLIT_SOURCES]) if f[2] == "pointer order"}
    problems = ["a header's container: a source alone showed it"] if alone else []
    return problems + [f"a header's container ordered in {name}: not found" for name in sorted(set(SPLIT_SOURCES) - found)]


def math_names_plant(scratch):
    """battle::math declares the library's names: they make no unqualified
    call of them elsewhere one of the sources' own (as a logger's log() is)."""
    tree = os.path.join(scratch, "math")
    os.makedirs(os.path.join(tree, "utils"))
    files = {"utils/BattleMath.h": "namespace battle::math { double log(double value); }\n",
             "Fall.cpp": "double fall(double x) { return log(x); }\n"}
    for name, text in files.items():
        with open(os.path.join(tree, name), "w") as f:
            f.write(text)
    found = {f[0] for f in scan_sources(tree, list(files)) if f[2] == "transcendental function"}
    return [] if found == {"Fall.cpp"} else ["an unqualified log() beside battle::math's: not found"]


# CMake lines (a file's directory, its text) and whether each sets a value-changing
# float option on the logic, whose sources are in LOGIC_DIRS.
LOGIC_DIRS = {"Classes/battle", "Classes/battle/script"}
CMAKE_PLANTS = [
    ("Classes/battle", "target_compile_options(game_battle PRIVATE -ffast-math)", True),
    ("Classes/battle", 'set_source_files_properties(Harm.cpp PROPERTIES COMPILE_FLAGS "-O2 -freciprocal-math")', True),
    ("Classes/battle", 'set_source_files_properties(Harm.cpp PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Release>:-Ofast>")',
     True),
    ("Classes/battle/script", "set_target_properties(game_battle_script PROPERTIES COMPILE_OPTIONS -fno-signed-zeros)",
     True),
    ("", 'set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -funsafe-math-optimizations")', True),
    ("Classes", "add_compile_options(-fassociative-math)", True),
    ("Classes/battle", "target_compile_options(game_battle PUBLIC -ffp-contract=off -fno-fast-math)", False),
    ("Classes/battle", "# target_compile_options(game_battle PRIVATE -ffast-math)", False),
    ("VelaAudio", "target_compile_options(vela_audio PRIVATE -ffast-math)", False),
    ("vela", "add_compile_options(-ffast-math)", False),
]


def cmake_plants():
    problems = []
    for here, text, refused in CMAKE_PLANTS:
        found = {f[2] for f in float_options(text + "\n", "CMakeLists.txt", LOGIC_DIRS, here)}
        if found != ({"value-changing float option"} if refused else set()):
            problems.append(f"'{text}' in '{here}/': found {sorted(found) or 'nothing'}")
    return problems


# One planted script line per use each script rule forbids, and lines that
# only look like them.
SCRIPT_PLANTS = {
    "script clock": ["local t = os.time()", "local t = os.clock()", "local t = battle:getBattleTime()",
                     "local t = os[\"clock\"]()", "local o = os\nlocal t = o.time()",
                     "local t = rawget(os, \"time\")()"],
    "script generator": ["local n = math.random(3)", "math.randomseed(7)", "local n = battle:randomUint(4)",
                         "local x = battle:randomNumber()", "local n = math['random'](3)",
                         "local m = math\nlocal n = m.random(3)"],
    "script table order": ["for id, side in pairs(sides) do end", "local k = next(sides)",
                           "if next(sides, k) == nil then end", "for k, v in next, sides do end",
                           "local walk = pairs", "table.foreach(sides, print)"],
    "script global table": ["local t = _G[\"os\"][\"time\"]()", "local env = getfenv(1)"],
    "script address": ["local key = tostring(player)", "local used = collectgarbage(\"count\")"],
    "script environment": ["local speed = os.getenv(\"SPEED\")"],
    "script order from the screen": [
        "battle:registerLuaCityMenuShow(function(cityId)\n    if cityId > 0 then\n"
        "        battle:sendtroops(cityId, 3)\n"
        "    end\nend)",
        "local function onClick(cityId)\n    battle:generalEnterCity(\"n\", 7, cityId)\nend\n"
        "battle:registerLuaCheckClickCity(onClick)"],
}
SCRIPT_NEAR_MISSES = """-- pairs(sides) and math.random() in a comment
local text = "os.time() and pairs(t) in a string"
for i, id in ipairs(sides) do end
local sendPairs = 1
battle:nextCity(3)
if next(sides) == nil or next(self.sides) ~= nil then end
local oss, mathematics, nextCity = 1, 2, 3
local low = math.floor(2.5) + math.max(1, 2)
table.foreachi(sides, print)
battle.os = nil
--[[ a block comment with next(t) ]]
local shown = string.format("%d", 3)
battle:registerLuaCityMenuShow(function(cityId)
    if cityId > 0 then
        battle:showGuideDialog("menu")
    end
end)
battle:sendtroops(1, 3)
"""


def self_test(root, compiler, cmake):
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        for rule, lines in SOURCE_PLANTS.items():
            for k, line in enumerate(lines):
                path = os.path.join(scratch, f"plant{len(problems)}_{k}.cpp")
                with open(path, "w") as f:
                    f.write(line + "\n")
                # Each plant is a namespace's declaration, which the static-state rule sees besides.
                found = {f[2] for f in scan_source(path, path) if f[2] != "static state" or rule == "static state"}
                if found != {rule}:
                    problems.append(f"'{line}': found {sorted(found) or 'nothing'}, expected {rule}")
        for rule, lines in SCRIPT_PLANTS.items():
            for k, line in enumerate(lines):
                path = os.path.join(scratch, f"script{k}.lua")
                with open(path, "w") as f:
                    f.write(line + "\n")
                found = {f[2] for f in scan_script(path, path)}
                if found != {rule}:
                    problems.append(f"'{line}': found {sorted(found) or 'nothing'}, expected {rule}")
        near = os.path.join(scratch, "near.lua")
        with open(near, "w") as f:
            f.write(SCRIPT_NEAR_MISSES)
        problems += [f"script near misses: {line}: {rule}: {what}" for _, line, rule, what in scan_script(near, near)]
        near = os.path.join(scratch, "near.cpp")
        with open(near, "w") as f:
            f.write(NEAR_MISSES)
        problems += [f"near misses: {line}: {rule}: {what}" for _, line, rule, what in scan_source(near, near)
                     if rule != "static state"]
        with open(near, "w") as f:
            f.write(STATIC_NEAR_MISSES)
        problems += [f"static near misses: {line}: {rule}: {what}" for _, line, rule, what in scan_source(near, near)]
        # A display-time read is the clock's own business in the clock.
        clock = os.path.join(scratch, "SyncManager.cpp")
        with open(clock, "w") as f:
            f.write("double now = getLogicElapseTime();\n")
        problems += [f"the clock's own read: {rule}" for _, _, rule, _ in scan_source(clock, "sync/SyncManager.cpp")
                     if rule != "static state"]

        problems += split_plant(scratch)
        problems += replay_plant(root, scratch)
        problems += section_script_plant(scratch)
        problems += cmake_plants()
        problems += math_names_plant(scratch)

        headers, logic = os.path.join(scratch, "elsewhere"), os.path.join(scratch, "logic")
        os.makedirs(headers)
        os.makedirs(logic)
        with open(os.path.join(headers, "hidden.h"), "w") as f:
            f.write(HIDDEN_HEADER)
        user = os.path.join(logic, "User.cpp")
        with open(user, "w") as f:
            f.write(HIDDEN_USER)
        obj, archive = os.path.join(scratch, "User.o"), os.path.join(scratch, "liblogic.a")
        subprocess.run([compiler, "-std=c++17", "-O0", "-I", headers, "-c", user, "-o", obj], check=True)
        subprocess.run(["ar", "rcs", archive, obj], check=True)
        if scan_source(user, user):
            problems.append("the hidden calls showed in the source: the symbol scan is not what saw them")
        found = {f[2] for f in scan_archives([archive])}
        problems += [f"behind a header: {rule} not found in the symbols" for rule in sorted(HIDDEN_RULES - found)]
        problems += engine_plant(compiler, scratch)
        problems += member_plant(compiler, scratch)
        problems += compile_line_plant(scratch)
        problems += program_plant(compiler, scratch)
        problems += fused_plant(compiler, scratch)
        if cmake:
            problems += copy_plant(root, compiler, cmake, scratch)
    if problems:
        print("self-test failed:\n  " + "\n  ".join(problems))
        return False
    planted = sum(len(lines) for lines in SOURCE_PLANTS.values())
    print(f"self-test: {planted} planted sources, a header's container ordered in {len(SPLIT_SOURCES)} sources, "
          f"{len(REPLAY_PLANTS)} faults in the replay's own sources, "
          f"{len(HIDDEN_RULES)} calls behind a header, members reading a generator or the server's time, an "
          f"engine member drawing inside, a contracted multiply-add, {len(COMPILE_LINE_PLANTS)} compile lines and a "
          f"program with the start-up of fast maths were found" +
          (", and a Release copy of contraction its flags set and configured float options were refused" if cmake
           else ""))
    return True


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--compiler", default="c++")
    parser.add_argument("--cmake", help="with --self-test: plants COMPILE_FLAGS in libraries copied for Release")
    parser.add_argument("--unfused", action="append", default=[], metavar="ARCHIVE")
    parser.add_argument("--engine", action="append", default=[], metavar="ARCHIVE")
    parser.add_argument("--compile-commands", action="append", default=[], metavar="JSON",
                        help="a configured tree's compile_commands.json, whose lines of the logic are read")
    parser.add_argument("--release-program", action="append", default=[], metavar="PROGRAM",
                        help="a program linked as Release links, whose start-up must not set flush-to-zero")
    parser.add_argument("archives", nargs="*", metavar="ARCHIVE")
    args = parser.parse_args(argv[1:])
    ok = self_test(args.root, args.compiler, args.cmake) if args.self_test else True
    if args.archives:
        ok = check(args.root, args.archives, args.unfused, args.engine, args.compile_commands,
                   args.release_program) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
