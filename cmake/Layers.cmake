# The layers of cmake/layers.txt as CMake sees them: which library each
# source belongs to and which layers each library links. The table is read
# once, by tools/check_layers.py (the one reader of its form), into CMake
# variables; every library of a layer takes its sources and its links to
# other layers from here, so folder lists and layer links exist only in the
# table.
#
#   VELA_LAYERS                 the layer names, bottom first
#   vela_layer_sources(<out> <layer>)
#                               the .cpp/.c files of a layer
#   vela_layer_of(<out> <path>) the layer of a source path relative to the
#                               root (with or without its extension), or of
#                               the nearest folder above it that has one;
#                               empty when none
#   vela_layer_tests(<out> <layer>)
#                               the tests/**/*Test.cpp that mirror a source
#                               or folder of the layer, relative to tests/
#   vela_layer_has_option(<out> <layer> <option>)
#                               whether the table gives the layer the option
#   vela_layer_tested_with(<out> <layer>)
#                               the layer whose test binary holds the layer's
#                               tests: its tests= option, else itself
#   vela_layer_library(<out> <layer>)
#                               the library that holds the layer: the layer's
#                               own, or the first of vela_set_layer_targets
#   vela_add_layer_library(<layer> [PUBLIC ...] [PRIVATE ...])
#                               the layer's static library, linked to the
#                               layers it uses; the arguments add what lies
#                               outside the table (third-party libraries)
#   vela_add_layer_alias(<name> <layer>)
#                               an interface target that links a layer as its
#                               users do, and counts as that layer
#   vela_set_layer_targets(<layer> <target> ...)
#                               the targets that hold a layer under names of
#                               their own (a program layer's library and
#                               executable): each counts as that layer, and
#                               its links are checked as the layer's
#   vela_add_header_layer(<layer>)
#                               the interface library of a layer of headers
#                               alone, linked to the layers it uses
#   vela_link_layer_uses(<target> <layer>)
#                               links a target to the layers a layer uses
#   vela_layers_reached(<out> <layer> ...)
#                               the layers the layers use, directly or through
#                               the layers those use, bottom first (the
#                               layers themselves left out)
#   vela_add_layer_includes(<target> <layer> <PUBLIC|INTERFACE>)
#                               gives a target that holds a layer the layer's
#                               include folder: links to its headers alone,
#                               under the names they are included by (the
#                               tree's folders are on no target's path, so a
#                               header of a layer the target does not reach
#                               through its links is no file to it)
#   vela_add_remaining_layer_libraries()
#                               the library of every layer that its folder
#                               did not make (a new layer needs no CMakeLists;
#                               one of headers alone is an interface library)
#   vela_check_layer_links()    fails when a layer's library, or a target
#                               that holds a layer, links a layer that its
#                               layer does not use
#   vela_check_includes_first() runs tools/check_layers.py in the build, when
#                               a source (a binding input .pkg too), the table
#                               or its document changed, and
#                               before every compile of every target: a
#                               forbidden include stops `make run` as it
#                               stops `make test`

set(_layer_table ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
set(_layer_reader ${PROJECT_SOURCE_DIR}/tools/check_layers.py)
set(_layer_listing ${PROJECT_BINARY_DIR}/layers.cmake)
set(_layer_include_trees ${PROJECT_BINARY_DIR}/include)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_layer_table} ${_layer_reader})
execute_process(COMMAND ${VELA_PYTHON} ${_layer_reader} --cmake ${_layer_listing}
                        --include-trees ${_layer_include_trees}
                RESULT_VARIABLE _layer_failed ERROR_VARIABLE _layer_errors)
if(_layer_failed)
    message(FATAL_ERROR "cmake/layers.txt:\n${_layer_errors}")
endif()
include(${_layer_listing})
# A source added anywhere under the layered folders reconfigures the build,
# so that a folder entry with /... takes it in.
set(_layer_checked_sources)
foreach(top IN LISTS VELA_LAYER_ROOTS)
    # Every suffix the check reads (its SOURCE_SUFFIXES): a binding input (.pkg) names headers too.
    file(GLOB_RECURSE _layer_watch CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/*.cpp
         ${PROJECT_SOURCE_DIR}/${top}/*.c ${PROJECT_SOURCE_DIR}/${top}/*.h ${PROJECT_SOURCE_DIR}/${top}/*.proto
         ${PROJECT_SOURCE_DIR}/${top}/*.pkg)
    list(APPEND _layer_checked_sources ${_layer_watch})
endforeach()
file(GLOB_RECURSE _layer_watch CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*Test.cpp)

function(_vela_require_layer layer)
    if(NOT layer IN_LIST VELA_LAYERS)
        message(FATAL_ERROR "no layer ${layer} in cmake/layers.txt")
    endif()
endfunction()

function(vela_layer_sources out layer)
    _vela_require_layer(${layer})
    list(TRANSFORM _layer_sources_${layer} PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(vela_layer_of out path)
    string(REGEX REPLACE "\\.(cpp|c|h)$" "" stem "${path}")
    foreach(suffix .h .cpp .c)
        if(DEFINED _owner_${stem}${suffix})
            set(${out} ${_owner_${stem}${suffix}} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    get_filename_component(folder ${stem} DIRECTORY)
    while(folder)
        if(DEFINED _folder_owner_${folder})
            set(${out} ${_folder_owner_${folder}} PARENT_SCOPE)
            return()
        endif()
        get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

function(vela_layer_tests out layer)
    _vela_require_layer(${layer})
    set(${out} ${_layer_tests_${layer}} PARENT_SCOPE)
endfunction()

function(vela_layer_has_option out layer option)
    _vela_require_layer(${layer})
    if(option IN_LIST _layer_options_${layer})
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

function(vela_layer_tested_with out layer)
    _vela_require_layer(${layer})
    set(host ${layer})
    foreach(option IN LISTS _layer_options_${layer})
        if(option MATCHES "^tests=(.+)$")
            set(host ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${out} ${host} PARENT_SCOPE)
endfunction()

function(vela_layer_library out layer)
    _vela_require_layer(${layer})
    get_property(targets GLOBAL PROPERTY VELA_LAYER_TARGETS_${layer})
    if(TARGET ${layer} OR NOT targets)
        set(${out} ${layer} PARENT_SCOPE)
    else()
        list(GET targets 0 library)
        set(${out} ${library} PARENT_SCOPE)
    endif()
endfunction()

# How a layer is linked by its users: whole when the table says so.
function(_vela_layer_link out layer)
    if("whole" IN_LIST _layer_options_${layer})
        set(${out} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>" PARENT_SCOPE)
    else()
        set(${out} ${layer} PARENT_SCOPE)
    endif()
endfunction()

function(vela_link_layer_uses target layer)
    _vela_require_layer(${layer})
    foreach(used IN LISTS _layer_uses_${layer})
        _vela_layer_link(link ${used})
        target_link_libraries(${target} PUBLIC ${link})
    endforeach()
endfunction()

function(vela_layers_reached out)
    set(reached)
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending layer)
        _vela_require_layer(${layer})
        foreach(used IN LISTS _layer_uses_${layer})
            if(NOT used IN_LIST reached)
                list(APPEND reached ${used})
                list(APPEND pending ${used})
            endif()
        endforeach()
    endwhile()
    set(ordered)
    foreach(layer IN LISTS VELA_LAYERS)
        if(layer IN_LIST reached AND NOT layer IN_LIST ARGN)
            list(APPEND ordered ${layer})
        endif()
    endforeach()
    set(${out} ${ordered} PARENT_SCOPE)
endfunction()

function(vela_add_layer_alias name layer)
    _vela_require_layer(${layer})
    _vela_layer_link(link ${layer})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${link})
    set_property(GLOBAL APPEND PROPERTY VELA_LAYER_ALIASES ${name})
    set_property(GLOBAL PROPERTY VELA_LAYER_ALIAS_${name} ${layer})
endfunction()

function(vela_set_layer_targets layer)
    _vela_require_layer(${layer})
    foreach(target IN LISTS ARGN)
        set_property(GLOBAL APPEND PROPERTY VELA_LAYER_TARGETS_${layer} ${target})
        set_property(GLOBAL PROPERTY VELA_LAYER_ALIAS_${target} ${layer})
    endforeach()
endfunction()

# The layer a link item names: a layer itself or an alias of one.
function(_vela_linked_layer out name)
    get_property(aliased GLOBAL PROPERTY VELA_LAYER_ALIAS_${name})
    if(aliased)
        set(${out} ${aliased} PARENT_SCOPE)
    elseif(name IN_LIST VELA_LAYERS)
        set(${out} ${name} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

function(vela_add_layer_includes target layer scope)
    _vela_require_layer(${layer})
    if(DEFINED _layer_include_tree_${layer})
        target_include_directories(${target} ${scope} ${_layer_include_tree_${layer}})
    endif()
endfunction()

# vela_add_layer_library(<layer> [PUBLIC <libs>] [PRIVATE <libs>] [ALONE <sources>]):
# the layer's library from its sources in batches (_vela_batch_by_folder);
# the ALONE sources (full paths) compile each in a step of its own.
function(vela_add_layer_library layer)
    cmake_parse_arguments(L "" "" "PUBLIC;PRIVATE;ALONE" ${ARGN})
    foreach(item IN LISTS L_PUBLIC L_PRIVATE)
        _vela_linked_layer(linked "${item}")
        if(linked)
            message(FATAL_ERROR "${layer} links the layer ${item} by hand: the layers it links are the ones "
                                "cmake/layers.txt says it uses")
        endif()
    endforeach()
    vela_layer_sources(sources ${layer})
    if(L_ALONE)
        list(REMOVE_ITEM sources ${L_ALONE})
    endif()
    _vela_batch_by_folder(sources ${layer} ${sources})
    add_library(${layer} STATIC ${sources} ${L_ALONE})
    # g++ takes the sources a batch includes for headers, and warns of a
    # class that uses a type of their anonymous namespaces.
    target_compile_options(${layer} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    vela_add_layer_includes(${layer} ${layer} PUBLIC)
    vela_link_layer_uses(${layer} ${layer})
    target_link_libraries(${layer} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
endfunction()

# The sources of a layer's library joined VELA_SOURCE_BATCH at a time, each
# folder's apart (vela_unity_sources), named after the layer and the folder
# (two layers may share a folder): the files of a folder share most of
# their headers, which a batch reads once.
set(VELA_SOURCE_BATCH 6 CACHE STRING "Sources of a layer compiled together in one step (1: each alone)")
function(_vela_batch_by_folder out layer)
    set(folders)
    foreach(source IN LISTS ARGN)
        get_filename_component(folder ${source} DIRECTORY)
        list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(batched)
    foreach(folder IN LISTS folders)
        set(inside)
        foreach(source IN LISTS ARGN)
            get_filename_component(own ${source} DIRECTORY)
            if(own STREQUAL folder)
                list(APPEND inside ${source})
            endif()
        endforeach()
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${folder})
        string(REPLACE "/" "_" name ${name})
        vela_unity_sources(joined ${layer}_${name} ${VELA_SOURCE_BATCH} ${inside})
        list(APPEND batched ${joined})
    endforeach()
    set(${out} ${batched} PARENT_SCOPE)
endfunction()

# A layer of headers alone is an interface library that hands its uses on.
function(vela_add_header_layer layer)
    add_library(${layer} INTERFACE)
    vela_add_layer_includes(${layer} ${layer} INTERFACE)
    foreach(used IN LISTS _layer_uses_${layer})
        _vela_layer_link(link ${used})
        target_link_libraries(${layer} INTERFACE ${link})
    endforeach()
endfunction()

function(vela_add_remaining_layer_libraries)
    foreach(layer IN LISTS VELA_LAYERS)
        if(TARGET ${layer} OR "program" IN_LIST _layer_options_${layer})
            continue()
        endif()
        if(_layer_sources_${layer})
            vela_add_layer_library(${layer})
        else()
            vela_add_header_layer(${layer})
        endif()
    endforeach()
endfunction()

# The links of `target`, which holds `layer`, to layers the layer does not use.
function(_vela_check_target_links target layer)
    get_target_property(type ${target} TYPE)
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
        get_target_property(items ${target} ${property})
        string(REGEX MATCHALL "[A-Za-z0-9_]+" names "${items}")
        foreach(name IN LISTS names)
            _vela_linked_layer(linked ${name})
            if(linked AND NOT linked STREQUAL layer AND NOT linked IN_LIST _layer_uses_${layer})
                message(FATAL_ERROR "${target} (layer ${layer}) links ${name}, which cmake/layers.txt does not "
                                    "let it use")
            endif()
        endforeach()
    endforeach()
endfunction()

# Also catches target_link_libraries calls made after a library was made.
# Every layer is held by some target: one that makes none is left unchecked.
function(vela_check_layer_links)
    foreach(layer IN LISTS VELA_LAYERS)
        get_property(targets GLOBAL PROPERTY VELA_LAYER_TARGETS_${layer})
        if(TARGET ${layer})
            list(PREPEND targets ${layer})
        endif()
        if(NOT targets)
            message(FATAL_ERROR "layer ${layer} has no target: vela_set_layer_targets names the targets of a layer "
                                "made under other names")
        endif()
        foreach(target IN LISTS targets)
            _vela_check_target_links(${target} ${layer})
        endforeach()
    endforeach()
endfunction()

# Every target of the folder and of those below it that compiles or links.
function(_vela_built_targets out folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    set(built)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            list(APPEND built ${target})
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        _vela_built_targets(below ${subfolder})
        list(APPEND built ${below})
    endforeach()
    set(${out} ${built} PARENT_SCOPE)
endfunction()

# Called last, once every target is made.
function(vela_check_includes_first)
    set(stamp ${PROJECT_BINARY_DIR}/layers_checked.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${VELA_PYTHON} ${_layer_reader} ${PROJECT_SOURCE_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${_layer_reader} ${_layer_table} ${PROJECT_SOURCE_DIR}/docs/architecture.md ${_layer_checked_sources}
        COMMENT "Checking the includes against cmake/layers.txt" VERBATIM)
    add_custom_target(layers_checked DEPENDS ${stamp})
    _vela_built_targets(targets ${PROJECT_SOURCE_DIR})
    foreach(target IN LISTS targets)
        add_dependencies(${target} layers_checked)
    endforeach()
endfunction()
