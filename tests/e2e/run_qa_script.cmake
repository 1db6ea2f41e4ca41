# Runs one QA script headless in an emptied save folder; fails when the script fails.
file(REMOVE_RECURSE ${SAVE_DIR})
file(MAKE_DIRECTORY ${SAVE_DIR})
execute_process(COMMAND ${RAILROLLER} --headless --save-dir ${SAVE_DIR} --script ${SCRIPT}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit code ${code})")
endif()
