# A copy of a library as the Release configuration compiles it, in a tree of
# any configuration: the battle's determinism check builds the logic so and
# compares it with the logic at -O0. What the Release build would compile
# with must reach the copy, or the copy shows nothing of it: the copy takes
# the library's compile options and its flags in the old string form
# (COMPILE_FLAGS, after the options, as a compile line has them), and each
# source's compile options, definitions and flags, each resolved for
# Release ($<CONFIG> and $<CONFIG:...> only).
#
#   vela_release_copy(<copy> <library> <folder> [FLAGS <flag>...])
#       the static library <copy> of the library's .cpp sources (its
#       batches where it is batched), each compiled through a wrapper of its
#       own in <folder> that includes it and carries its properties; with
#       the library's definitions and include folders, and handing its
#       users what the library hands them. FLAGS (the Release level's own,
#       CMAKE_CXX_FLAGS_RELEASE) come before the library's options, where
#       a Release compile line has them, so that the library's options
#       override them as they do there. The caller adds the links.
#
# A wrapper includes its source by a path relative to the folder, so that a
# clone elsewhere hits the compile cache.

# CMake compares configuration names without case: $<CONFIG:release> holds in Release.
function(_vela_release_options out)
    string(REPLACE "$<CONFIG>" "Release" options "${ARGN}")
    set(release "[Rr][Ee][Ll][Ee][Aa][Ss][Ee]")
    string(REGEX REPLACE "\\$<CONFIG:([^>]*,)? *${release} *(,[^>]*)?>" "1" options "${options}")
    string(REGEX REPLACE "\\$<CONFIG:[^>]*>" "0" options "${options}")
    set(${out} "${options}" PARENT_SCOPE)
endfunction()

function(vela_release_copy copy library folder)
    cmake_parse_arguments(PARSE_ARGV 3 copy "" "" FLAGS)
    get_target_property(library_folder ${library} SOURCE_DIR)
    get_target_property(compiled ${library} SOURCES)
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    set(wrappers)
    foreach(source IN LISTS compiled)
        if(NOT IS_ABSOLUTE ${source})
            set(source ${library_folder}/${source})
        endif()
        get_filename_component(name ${source} NAME)
        set(wrapper ${folder}/${name})
        file(RELATIVE_PATH included ${folder} ${source})
        file(CONFIGURE OUTPUT ${wrapper} CONTENT "#include \"${included}\"\n")
        foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS)
            get_source_file_property(value ${source} DIRECTORY ${library_folder} ${property})
            if(value)
                _vela_release_options(value ${value})
                set_source_files_properties(${wrapper} PROPERTIES ${property} "${value}")
            endif()
        endforeach()
        list(APPEND wrappers ${wrapper})
    endforeach()
    set(options)
    foreach(property COMPILE_OPTIONS COMPILE_FLAGS)
        get_target_property(value ${library} ${property})
        if(value AND property STREQUAL "COMPILE_FLAGS")
            separate_arguments(value NATIVE_COMMAND "${value}")
        endif()
        if(value)
            list(APPEND options ${value})
        endif()
    endforeach()
    _vela_release_options(options ${options})
    add_library(${copy} STATIC ${wrappers})
    target_compile_options(${copy} PRIVATE ${copy_FLAGS} ${options} INTERFACE $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_OPTIONS>)
    target_compile_definitions(${copy} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_include_directories(${copy} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>
                               INTERFACE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()
