# The layers in the build. There is no include path of the whole tree: each target exposes only its
# own folders, through links in an include directory of its own (build/include/<target>/), so that
# "engine/core/x.hpp" keeps its spelling and a file finds only the headers of the targets it links.
# docs/architecture.md holds the layer table; the `layering` test checks it down to single files.

# rr_expose(target PATH...): lets `target` and its dependants include the folders and files PATHs
# (relative to the repository root) as "PATH/...".
function(rr_expose target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(path ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "rr_expose(${target}): no ${path} in the source tree")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
