# Helpers that keep each folder's CMakeLists to a few lines.

# vela_link_closure(<out> <targets>...): the targets given and every target
# they link, directly or through others (imported ones left out).
function(vela_link_closure out)
    set(closure)
    set(queue ${ARGN})
    while(queue)
        list(POP_FRONT queue item)
        string(REGEX REPLACE "^\\$<LINK_LIBRARY:[^,]*,(.*)>$" "\\1" item "${item}")
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item IN_LIST closure OR NOT TARGET ${item})
            continue()
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(imported)
            continue()
        endif()
        list(APPEND closure ${item})
        get_target_property(type ${item} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${item} LINK_LIBRARIES)
        endif()
        if(links)
            list(APPEND queue ${links})
        endif()
    endwhile()
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

# vela_unity_sources(<out> <name> <batch> <sources>...): the sources, every
# .cpp of them joined <batch> at a time, in their order, into files of the
# build tree that include them (<name>_unity_<n>.cpp): a header the batch
# shares is read once, and the compile steps are fewer. The files include
# by paths relative to themselves, so a clone elsewhere writes the same text
# and hits the compile cache; a file is rewritten only when its text
# changes. The files of one batch share a translation unit: names at file
# scope (an anonymous namespace's among them) must differ between them.
function(vela_unity_sources out name batch)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/unity)
    set(joined)
    set(kept)
    set(group)
    set(count 0)
    foreach(source IN LISTS ARGN)
        if(NOT source MATCHES "\\.cpp$")
            list(APPEND kept ${source})
            continue()
        endif()
        list(APPEND group ${source})
        list(LENGTH group size)
        if(size EQUAL batch)
            _vela_write_unity(${folder}/${name}_unity_${count}.cpp ${group})
            list(APPEND joined ${folder}/${name}_unity_${count}.cpp)
            math(EXPR count "${count} + 1")
            set(group)
        endif()
    endforeach()
    if(group)
        _vela_write_unity(${folder}/${name}_unity_${count}.cpp ${group})
        list(APPEND joined ${folder}/${name}_unity_${count}.cpp)
    endif()
    set(${out} ${joined} ${kept} PARENT_SCOPE)
endfunction()

function(_vela_write_unity file)
    get_filename_component(folder ${file} DIRECTORY)
    set(text "")
    foreach(source IN LISTS ARGN)
        file(RELATIVE_PATH relative ${folder} ${source})
        string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    if(EXISTS ${file})
        file(READ ${file} before)
        if(before STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${file} "${text}")
endfunction()

# vela_add_test(<name> DIRS <test dirs relative to tests/> | FILES <tests>
#               LIBS <libs> [ONE_PROCESS [ALONE <patterns>] [SHARDS <n>]]
#               [HEADLESS] [LABELS <labels>]):
# one GoogleTest binary from every *Test.cpp in the folders (or the files
# given). Its main() puts the process back to a fresh state after each case,
# through the reset step (tests/support/reset/) of every library it links.
# HEADLESS links only the fixtures that need no GL (temporary folders, the
# checkout's paths), for the tests of a headless layer.
#
# Registered with CTest one case at a time, each case in a process of its
# own; ONE_PROCESS registers the binary as one test instead (a process start
# costs more than most cases under the sanitizers), for a binary whose cases
# pass in one process in any order (--gtest_shuffle). The cases of each ALONE
# pattern (Suite.* or Suite.Case) then run apart, as the test
# <name>.<pattern>, in a process of their own. SHARDS splits the rest into n
# tests, <name>.1 to <name>.n, each running every n-th case (GoogleTest's
# sharding), which CTest runs side by side. A one-process binary without
# them runs a few of its cases with GTEST_FILTER:
#     GTEST_FILTER='UIButtonTest.*' ctest -R studio_tests
# and configuring with -DVELA_TEST_CASES=ON registers every case alone again
# (ctest -R <case name>).
option(VELA_TEST_CASES "Register every test case as a test of its own" OFF)
# The test files a test binary compiles in one step (vela_unity_sources): its
# headers, GoogleTest's and the engine's, are read once per batch, and the
# code they instantiate is compiled once per batch (sixteen files took a
# fifth less than two batches of eight).
set(VELA_TEST_BATCH 16 CACHE STRING "Test files compiled together in one step (1: each alone)")

# The CTest tests of a ONE_PROCESS binary (see vela_add_test).
function(vela_add_one_process_tests name alone shards properties)
    set(rest)
    if(alone)
        list(JOIN alone ":" apart)
        set(rest --gtest_filter=-${apart})
    endif()
    set(tests)
    if(shards)
        foreach(shard RANGE 1 ${shards})
            add_test(NAME ${name}.${shard} COMMAND ${name} ${rest})
            list(APPEND tests ${name}.${shard})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name} ${rest})
        list(APPEND tests ${name})
    endif()
    foreach(pattern IN LISTS alone)
        string(REGEX REPLACE "\\.\\*$" "" test ${pattern})
        list(APPEND tests ${name}.${test})
        add_test(NAME ${name}.${test} COMMAND ${name} --gtest_filter=${pattern})
    endforeach()
    if(properties)
        set_tests_properties(${tests} PROPERTIES ${properties})
    endif()
    # After the shared properties, which would replace the environment.
    if(shards)
        foreach(shard RANGE 1 ${shards})
            math(EXPR index "${shard} - 1")
            set_property(TEST ${name}.${shard} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${shards}
                                                                          GTEST_SHARD_INDEX=${index})
        endforeach()
    endif()
endfunction()

function(vela_add_test name)
    cmake_parse_arguments(T "ONE_PROCESS;HEADLESS" "SHARDS" "DIRS;FILES;LIBS;LABELS;ALONE" ${ARGN})
    list(TRANSFORM T_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    foreach(dir IN LISTS T_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*Test.cpp)
        list(APPEND files ${found})
    endforeach()
    if(NOT files)
        return()
    endif()
    vela_unity_sources(sources ${name} ${VELA_TEST_BATCH} ${files})
    add_executable(${name} ${sources})
    # g++ takes the test files a batch includes for headers and warns of each
    # fixture in an anonymous namespace, which is where a test file keeps it.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    set_property(GLOBAL APPEND PROPERTY VELA_TEST_FILES ${files})
    if(T_HEADLESS)
        target_link_libraries(${name} PRIVATE ${T_LIBS} vela_test_main)
    else()
        target_link_libraries(${name} PRIVATE ${T_LIBS} vela_test_support vela_test_main)
    endif()
    vela_link_closure(linked ${T_LIBS})
    foreach(library IN LISTS linked)
        if(TARGET ${library}_reset_step)
            target_sources(${name} PRIVATE $<TARGET_OBJECTS:${library}_reset_step>)
        endif()
    endforeach()
    include(GoogleTest)
    # A test keeps a core busy: three of CTest's slots (tests/CMakeLists.txt).
    set(properties PROCESSORS 3)
    if(T_LABELS)
        list(APPEND properties LABELS "${T_LABELS}")
    endif()
    if(VELA_SANITIZE)
        # With this C library the sanitizer's record of the GL driver's dynamic
        # TLS can hold a bogus range, and scanning it crashes the leak check at
        # exit: without the interception only static TLS is scanned. Mesa's
        # software rasteriser keeps a few buffers until exit. (One value per
        # property: test discovery splits lists.)
        list(APPEND properties ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0"
             ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
    endif()
    if(T_ONE_PROCESS AND NOT VELA_TEST_CASES)
        vela_add_one_process_tests(${name} "${T_ALONE}" "${T_SHARDS}" "${properties}")
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    endif()
endfunction()
