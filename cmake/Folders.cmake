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
