# How the battle's logic computes floats and starts its locals, held at
# configure time: every client must compute the same floats from the same
# inputs, so no build of the logic may contract multiply-adds or let the
# compiler change what a float computes, whatever sets it (the tree's flags
# of any configuration, a toolchain file's *_INIT flags among them, the
# logic's targets or their sources). The test-time rules read what the
# built tree's compile lines hold besides.
#
#   vela_battle_fresh_zero(<out>)
#       the options that start every fresh local of the logic as zeros, so
#       that a local read before it is written reads the same in every
#       build (the shipped one included), whatever the stack held
#   vela_refuse_float_flags(<target>...)
#       at the end of the configure step, a fatal error that names each
#       contraction or value-changing float option the tree's flags, the
#       targets or their sources set
#   vela_battle_float_rules(<target>...)
#       the targets compiled with the logic's float options and fill of
#       fresh locals, and refused as vela_refuse_float_flags refuses

include(CheckCXXCompilerFlag)

# An option at the start of a flag (after a blank, a list's ';' or a
# generator expression's ':' or '>').
set(_vela_float_options
    "-ffp-contract=(fast|on)|-Ofast|-ffast-math|-funsafe-math-optimizations|-fassociative-math|-freciprocal-math"
    "|-fno-signed-zeros|-ffinite-math-only|-fcx-limited-range|-fexcess-precision=fast|-ffp-model=(fast|aggressive)"
    "|-mrecip")
string(JOIN "" _vela_float_options ${_vela_float_options})
set(_vela_float_option "(^|[ ;:>\"])(${_vela_float_options})([ ;>\"]|$)")

function(vela_battle_fresh_zero out)
    # Clang 14 takes the zero fill only with a flag that says it knows the fill may go.
    check_cxx_compiler_flag(-ftrivial-auto-var-init=zero vela_zero_fill)
    set(options -ftrivial-auto-var-init=zero)
    if(NOT vela_zero_fill)
        list(PREPEND options -enable-trivial-auto-var-init-zero-knowing-it-will-be-removed-from-clang)
    endif()
    set(${out} ${options} PARENT_SCOPE)
endfunction()

# Appends "<where>: <option>" to the list <out> when <value> holds one.
function(_vela_float_finding out where value)
    if("${value}" MATCHES "${_vela_float_option}")
        set(${out} ${${out}} "${where}: ${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
endfunction()

function(_vela_refuse_float_flags)
    set(found)
    foreach(config "" _DEBUG _RELEASE _RELWITHDEBINFO _MINSIZEREL)
        _vela_float_finding(found "CMAKE_CXX_FLAGS${config}" "${CMAKE_CXX_FLAGS${config}}")
    endforeach()
    if(CMAKE_BUILD_TYPE)
        string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
        _vela_float_finding(found "CMAKE_CXX_FLAGS_${type}" "${CMAKE_CXX_FLAGS_${type}}")
    endif()
    foreach(target IN LISTS ARGN)
        foreach(property COMPILE_OPTIONS COMPILE_FLAGS INTERFACE_COMPILE_OPTIONS)
            get_target_property(value ${target} ${property})
            if(value)
                _vela_float_finding(found "${target} ${property}" "${value}")
            endif()
        endforeach()
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            foreach(property COMPILE_OPTIONS COMPILE_FLAGS)
                get_source_file_property(value ${source} DIRECTORY ${folder} ${property})
                if(value)
                    _vela_float_finding(found "${source} ${property}" "${value}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(found)
        list(JOIN found "\n  " shown)
        message(FATAL_ERROR "the battle's logic computes floats alike in every build: no contraction and no "
                            "value-changing float option may reach it, and these do:\n  ${shown}")
    endif()
endfunction()

# A deferred call's arguments are read when it runs: the targets are written into it now.
function(vela_refuse_float_flags)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vela_refuse_float_flags ${ARGN})")
endfunction()

# What builds and replays a battle for the server (the battles' builders
# and controller, the model's data with the line-up it builds from the
# server's replies, the runner's replay and program) computes the battle's
# set-up as the logic computes the battle: contraction off, no fast maths,
# fresh locals as zeros, and what would set otherwise refused.
function(vela_battle_float_rules)
    vela_battle_fresh_zero(fresh_zero)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math ${fresh_zero})
    endforeach()
    vela_refuse_float_flags(${ARGN})
endfunction()
