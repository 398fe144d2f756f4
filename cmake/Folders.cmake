# Targets are made from folders, so adding a source file never edits a list.

set(ORVN_STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem> <functional> <list> <map>
    <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view> <thread> <unordered_map>
    <unordered_set> <variant> <vector> <fmt/format.h>)

# Collects the sources under the given folders.
function(orvn_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Compiles sources into liborvn.so with include paths and flags of their own.
function(orvn_library_part name)
    cmake_parse_arguments(PART "HOT" "" "SOURCES;INCLUDES;LIBRARIES;PRECOMPILE" ${ARGN})
    if(NOT PART_SOURCES)
        return()
    endif()
    add_library(${name} OBJECT ${PART_SOURCES})
    target_include_directories(${name} PRIVATE ${PART_INCLUDES})
    target_link_libraries(${name} PRIVATE common_libraries ${PART_LIBRARIES})
    target_precompile_headers(${name} PRIVATE ${ORVN_STANDARD_HEADERS} ${PART_PRECOMPILE})
    orvn_pch_checksum(${name})
    if(PART_HOT)
        target_compile_options(${name} PRIVATE ${ORVN_HOT_FLAGS})
    endif()
    target_sources(orvn PRIVATE $<TARGET_OBJECTS:${name}>)
endfunction()

# Makes a program of the sources under a folder.
function(orvn_program name folder)
    orvn_sources(sources ${folder})
    if(sources)
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE ${ARGN})
    endif()
endfunction()

# The compiler cache takes a precompiled header's checksum from a file beside it (./run sets CCACHE_PCH_EXTSUM),
# which cmake/pch-checksum.py makes from what goes into the header, before the header is compiled: GCC's header differs
# each time it is compiled, and without the checksum a second checkout of the same commit would share none of the
# objects that include it.
function(orvn_pch_checksum target)
    cmake_parse_arguments(PCH "" "FROM" "" ${ARGN})
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    set(owner ${target})
    if(PCH_FROM)
        set(owner ${PCH_FROM})
    endif()
    get_target_property(folder ${owner} BINARY_DIR)
    set(header ${folder}/CMakeFiles/${owner}.dir/cmake_pch.hxx.gch)
    if(NOT TARGET ${owner}-pch-checksum)
        add_custom_command(OUTPUT ${header}.sum
                           COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/cmake/pch-checksum.py ${header}
                                   ${PROJECT_BINARY_DIR}/compile_commands.json ${PROJECT_SOURCE_DIR}
                           DEPENDS ${folder}/CMakeFiles/${owner}.dir/cmake_pch.hxx.cxx
                                   ${PROJECT_SOURCE_DIR}/cmake/pch-checksum.py
                           DEPFILE ${header}.sum.d VERBATIM)
        add_custom_target(${owner}-pch-checksum DEPENDS ${header}.sum)
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc)$")
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${header}.sum)
endfunction()
