# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers

# kavrel_layer(<target> <include-path> [SOURCES ...] [LINKS ...])
#
# One folder of the tree as one library. Its headers are included by their folder,
# "<include-path>/Name.h", through an include root that holds this folder alone, and a target
# sees the roots of the targets it links and no others: a header of a folder that is not
# linked is not found, so an include against the direction of dependence fails the build.
# A folder of headers only becomes an interface library.
function(kavrel_layer target path)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE kavrel_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()
