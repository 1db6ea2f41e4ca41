# rr_warnings(target): the project's warning set, errors when RR_WERROR is on.
function(rr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(RR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(RR_SANITIZE)
    # ASan's instrumentation makes GCC 12 report false maybe-uninitialized warnings inside libstdc++
    # (std::regex, std::function); the normal build keeps the check.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# rr_library(name FOLDERS a b ... LIBS x y ...): a static library made of every
# .cpp of the given folders (relative to the repository root), exposing those folders (rr_expose).
function(rr_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LIBS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  rr_expose(${name} ${ARG_FOLDERS})
  rr_warnings(${name})
endfunction()
