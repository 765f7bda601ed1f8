# cmake -DCORPUS=<folder> [-DSEEDER=<program>] -P PrepareCorpus.cmake
# Replaces the folder with a fresh one and lets the seeder fill it.
file(REMOVE_RECURSE "${CORPUS}")
file(MAKE_DIRECTORY "${CORPUS}")
if(SEEDER)
    execute_process(COMMAND "${SEEDER}" "${CORPUS}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${SEEDER} failed (${result})")
    endif()
endif()
