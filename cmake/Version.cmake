# The program's version and the commit it was built from, fixed when the build is configured.
# `git describe` names the commit (with "-dirty" when the tree had changes); outside a git checkout
# (a source tarball) the commit is "unknown". The configuration runs again when HEAD moves, so that
# a build never reports an older commit than the one it was built from.
find_package(Git QUIET)
set(RR_COMMIT "unknown")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --always --dirty --tags
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE described_result ERROR_QUIET)
  if(described_result EQUAL 0 AND NOT described STREQUAL "")
    set(RR_COMMIT "${described}")
    foreach(git_file HEAD packed-refs)
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path ${git_file}
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      list(APPEND git_files ${path})
    endforeach()
    execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT branch STREQUAL "")
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path ${branch}
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      list(APPEND git_files ${path})
    endif()
    foreach(path ${git_files})
      if(NOT IS_ABSOLUTE "${path}")
        set(path "${PROJECT_SOURCE_DIR}/${path}")
      endif()
      if(EXISTS "${path}")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
      endif()
    endforeach()
  endif()
endif()
# The release date in the AppStream metainfo: the commit's day, else the day of the configuration.
string(TIMESTAMP RR_RELEASE_DATE "%Y-%m-%d" UTC)
if(GIT_FOUND AND NOT RR_COMMIT STREQUAL "unknown")
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE commit_day OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(commit_day MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
    set(RR_RELEASE_DATE "${commit_day}")
  endif()
endif()
set(RR_VERSION "${PROJECT_VERSION}")
message(STATUS "railroller ${RR_VERSION}, commit ${RR_COMMIT}")
