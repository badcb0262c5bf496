# SPDX-License-Identifier: MIT
# Cross-build for the aarch64 Linux handhelds: Debian's clang and lld, against the project's sysroot
# of Debian 11 arm64 packages (scripts/aarch64-sysroot.sh fills build/aarch64/sysroot, or
# MORVANE_AARCH64_SYSROOT). Its C library, glibc 2.31, asks nothing newer of the device than
# glibc 2.17 for what the game uses; the C++ runtime is GCC 10's from the same sysroot, linked
# statically, since the firmwares' own may be older. GCC 12's cross runtime cannot be used: its
# unwinder asks for glibc 2.35. Programs built here run on the build machine through
# scripts/qemu-aarch64.sh, which ctest and the data step use.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})

if(DEFINED ENV{MORVANE_AARCH64_SYSROOT})
  set(MORVANE_AARCH64_SYSROOT "$ENV{MORVANE_AARCH64_SYSROOT}")
else()
  get_filename_component(MORVANE_AARCH64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/aarch64/sysroot" ABSOLUTE)
endif()
# try_compile projects read the toolchain file again, without the cache of the main project.
set(ENV{MORVANE_AARCH64_SYSROOT} "${MORVANE_AARCH64_SYSROOT}")
set(CMAKE_SYSROOT "${MORVANE_AARCH64_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(lib_dirs "${MORVANE_AARCH64_SYSROOT}/usr/lib/${triple}:${MORVANE_AARCH64_SYSROOT}/lib/${triple}")
string(APPEND lib_dirs ":${MORVANE_AARCH64_SYSROOT}/usr/lib/${triple}/pulseaudio")
# SDL's own dependencies (X11, ALSA, PulseAudio...) are found through rpath-link, never linked.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -static-libstdc++ -static-libgcc -Wl,-rpath-link,${lib_dirs}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -static-libgcc -Wl,-rpath-link,${lib_dirs}")

set(ENV{PKG_CONFIG_LIBDIR} "${MORVANE_AARCH64_SYSROOT}/usr/lib/${triple}/pkgconfig:${MORVANE_AARCH64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${MORVANE_AARCH64_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

get_filename_component(emulator "${CMAKE_CURRENT_LIST_DIR}/../scripts/qemu-aarch64.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator}")
