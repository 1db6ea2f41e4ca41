# Runs railroller in an emptied save folder, so that no earlier run's progress carries over; fails when it
# fails. -DRAILROLLER=<program> -DSAVE_DIR=<folder> -DARGS=<arguments separated by |>
file(REMOVE_RECURSE ${SAVE_DIR})
file(MAKE_DIRECTORY ${SAVE_DIR})
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${RAILROLLER} --save-dir ${SAVE_DIR} ${arguments} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "railroller ${ARGS} failed (exit code ${code})")
endif()
