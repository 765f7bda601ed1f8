# Helpers that keep each folder's CMakeLists to a few lines.

# vela_add_test(<name> DIRS <test dirs relative to tests/> | FILES <tests>
#               LIBS <libs> [ONE_PROCESS] [HEADLESS]): one GoogleTest binary
# from every *Test.cpp in the folders (or the files given), registered with
# CTest one case at a time, each case in a process of its own so that
# singletons do not carry over. ONE_PROCESS registers the binary as one test
# instead, for cases that share no state: a process start costs more than
# most cases. HEADLESS links only the fixtures that need no GL (temporary
# folders, the checkout's paths), for the tests of a headless layer.
function(vela_add_test name)
    cmake_parse_arguments(T "ONE_PROCESS;HEADLESS" "" "DIRS;FILES;LIBS;LABELS" ${ARGN})
    list(TRANSFORM T_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    foreach(dir IN LISTS T_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*Test.cpp)
        list(APPEND files ${found})
    endforeach()
    if(NOT files)
        return()
    endif()
    add_executable(${name} ${files})
    set_property(GLOBAL APPEND PROPERTY VELA_TEST_FILES ${files})
    if(T_HEADLESS)
        set(support vela_test_headless)
    else()
        set(support vela_test_support)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} ${support} GTest::gtest GTest::gtest_main)
    include(GoogleTest)
    set(properties)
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
    if(T_ONE_PROCESS)
        add_test(NAME ${name} COMMAND ${name})
        if(properties)
            set_tests_properties(${name} PROPERTIES ${properties})
        endif()
    elseif(properties)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
