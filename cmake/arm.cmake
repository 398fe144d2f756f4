# 32-bit ARM with Debian's cross compiler and the armhf library packages (./run test --arm). The tests run under
# qemu-user, which finds the ARM loader and libraries under / by their multiarch paths.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(triple arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})

# Only the ARM libraries' .pc files; the headers of both architectures sit in /usr/include.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triple}/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# The cross compiler looks for ld.mold beside its own tools only: a folder of the build's own shows it the one mold.
set(linker_folder ${CMAKE_BINARY_DIR}/arm-linker)
file(MAKE_DIRECTORY ${linker_folder})
if(NOT EXISTS ${linker_folder}/ld.mold)
    file(CREATE_LINK /usr/bin/mold ${linker_folder}/ld.mold SYMBOLIC)
endif()
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -B${linker_folder}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -B${linker_folder}")
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -B${linker_folder}")
