find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_path(JNI_HEADERS jni.h PATHS /usr/lib/jvm/default-java/include REQUIRED)

pkg_check_modules(common REQUIRED IMPORTED_TARGET fmt tinyxml2 freetype2)
pkg_check_modules(platform REQUIRED IMPORTED_TARGET sdl2 glesv2 stb libzip libcurl libenet vorbisfile theoradec ogg)
pkg_check_modules(server REQUIRED IMPORTED_TARGET cpp-httplib openssl sqlite3)
# Botan checks our ciphers on the desktop only: its ARM package cannot be installed beside the desktop's.
if(NOT CMAKE_CROSSCOMPILING)
    pkg_check_modules(botan REQUIRED IMPORTED_TARGET botan-2)
endif()

add_library(common_libraries INTERFACE)
target_link_libraries(common_libraries INTERFACE PkgConfig::common Threads::Threads)

add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE PkgConfig::platform litehtml gumbo ${CMAKE_DL_LIBS})
target_include_directories(platform_libraries SYSTEM INTERFACE ${JNI_HEADERS} ${JNI_HEADERS}/linux)
