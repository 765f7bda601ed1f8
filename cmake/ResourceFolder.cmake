# vela_resource_folder(<stamp> SOURCE <res> DESTINATION <folder> [PASSWORD <hex>]
#                      FILES <var> MANIFEST <var>):
# the step that writes the program's resource folder from the editable
# folder (tools/build_resources.py), only the files that changed, dropping
# those that left it; <stamp> is its output. The step depends on every file
# of the folder and on a manifest of their names, which the configure
# rewrites only when the names change: a file deleted (or added with an old
# time) reruns the glob's configure and so the step, where a list of
# dependencies one entry shorter would leave every remaining one older than
# the stamp and the step would not run. FILES and MANIFEST name the variables set to the
# folder's files and the manifest's path, for the other steps that read the
# folder whole.

function(vela_resource_folder stamp)
    cmake_parse_arguments(R "" "SOURCE;DESTINATION;PASSWORD;FILES;MANIFEST" "" ${ARGN})
    set(tools ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${R_SOURCE}/*)
    list(TRANSFORM files REPLACE "^${R_SOURCE}/" "" OUTPUT_VARIABLE names)
    list(JOIN names "\n" listing)
    get_filename_component(stamp_name ${stamp} NAME)
    get_filename_component(stamp_folder ${stamp} DIRECTORY)
    set(manifest ${stamp_folder}/${stamp_name}.names)
    # Written apart and copied only when it differs, so that its time moves
    # with the names alone.
    file(WRITE ${manifest}.new "${listing}\n")
    configure_file(${manifest}.new ${manifest} COPYONLY)
    set(scramble)
    if(DEFINED R_PASSWORD)
        set(scramble --password ${R_PASSWORD})
    endif()
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${VELA_PYTHON} ${tools}/build_resources.py --from ${R_SOURCE} --to ${R_DESTINATION}
                --stamp ${stamp} ${scramble}
        DEPENDS ${files} ${manifest} ${tools}/build_resources.py
                ${tools}/scramble_data.py
        COMMENT "Writing the resource folder" VERBATIM)
    set(${R_FILES} ${files} PARENT_SCOPE)
    set(${R_MANIFEST} ${manifest} PARENT_SCOPE)
endfunction()
