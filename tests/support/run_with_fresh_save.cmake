# Runs railroller in an emptied save folder, so that no earlier run's progress carries over, and with a
# configuration home of its own, so that no settings file of the machine's user applies; fails when it fails. -DRAILROLLER=<program> -DSAVE_DIR=<folder> -DARGS=<arguments separated by |>
file(REMOVE_RECURSE ${SAVE_DIR})
file(MAKE_DIRECTORY ${SAVE_DIR})
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${SAVE_DIR}/config ${RAILROLLER} --save-dir ${SAVE_DIR} ${arguments} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "railroller ${ARGS} failed (exit code ${code})")
endif()
