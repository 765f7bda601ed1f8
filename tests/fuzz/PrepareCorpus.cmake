# cmake -DCORPUS=<folder> -DSEEDER=<program> [-DSEEDS=<name>] -P PrepareCorpus.cmake
# Replaces the folder with a fresh one and lets the seeder program fill it
# with the seeds of <name>, if given.
file(REMOVE_RECURSE "${CORPUS}")
file(MAKE_DIRECTORY "${CORPUS}")
if(SEEDS)
    execute_process(COMMAND "${SEEDER}" "${SEEDS}" "${CORPUS}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${SEEDER} ${SEEDS} failed (${result})")
    endif()
endif()
