# Runs railroller in an emptied save folder, so that no earlier run's progress carries over, and with a
# configuration home of its own, so that no settings file of the machine's user applies; fails when it fails.
# -DRAILROLLER=<program> -DSAVE_DIR=<folder> -DARGS=<arguments separated by |>
# [-DTHEN_ARGS=<arguments>]: a second run on the same save folder after the first (a restart).
file(REMOVE_RECURSE ${SAVE_DIR})
file(MAKE_DIRECTORY ${SAVE_DIR})
foreach(run ARGS THEN_ARGS)
  if(NOT DEFINED ${run})
    continue()
  endif()
  string(REPLACE "|" ";" arguments "${${run}}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${SAVE_DIR}/config ${RAILROLLER} --save-dir ${SAVE_DIR} ${arguments} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "railroller ${${run}} failed (exit code ${code})")
  endif()
endforeach()
