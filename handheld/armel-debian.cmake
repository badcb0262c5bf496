# SPDX-License-Identifier: MIT
# Cross-build for 32-bit ARM with Debian's arm-linux-gnueabi compiler: ARMv5TE, soft float, the
# WIZ's class of processor (the GP2X's ARM920T is ARMv4T and needs its own toolchain; see
# console-sdk.cmake.template). Libraries come from the project's armel sysroot that
# scripts/arm-sysroot.sh fills (build/arm/sysroot, or MORVANE_ARM_SYSROOT), and programs built
# here run on the build machine through scripts/qemu-armel.sh, which ctest and the data step use.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(MORVANE_TARGET_LABEL armv5te CACHE STRING "processor named in the handheld package")

if(DEFINED ENV{MORVANE_ARM_SYSROOT})
  set(MORVANE_ARM_SYSROOT "$ENV{MORVANE_ARM_SYSROOT}")
else()
  get_filename_component(MORVANE_ARM_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm/sysroot" ABSOLUTE)
endif()
# try_compile projects read the toolchain file again, without the cache of the main project.
set(ENV{MORVANE_ARM_SYSROOT} "${MORVANE_ARM_SYSROOT}")
set(multiarch arm-linux-gnueabi)

# The compiler keeps its own C library and C++ runtime; the sysroot adds only the packages'
# headers and libraries, so it is searched beside them rather than instead of them.
set(CMAKE_LIBRARY_ARCHITECTURE ${multiarch})
set(CMAKE_FIND_ROOT_PATH "${MORVANE_ARM_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# -Wno-psabi: the notes about an ABI change of GCC 7.1 concern mixing objects of older compilers.
set(arch_flags "-march=armv5te -marm -mfloat-abi=soft -Wno-psabi")
set(CMAKE_C_FLAGS_INIT "${arch_flags}")
set(CMAKE_CXX_FLAGS_INIT "${arch_flags}")
set(lib_dirs "${MORVANE_ARM_SYSROOT}/usr/lib/${multiarch}:${MORVANE_ARM_SYSROOT}/lib/${multiarch}")
string(APPEND lib_dirs ":${MORVANE_ARM_SYSROOT}/usr/lib/${multiarch}/pulseaudio")
# SDL's own dependencies (X11, ALSA, PulseAudio...) are found through rpath-link, never linked.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${MORVANE_ARM_SYSROOT}/usr/lib/${multiarch} -Wl,-rpath-link,${lib_dirs}")

set(ENV{PKG_CONFIG_LIBDIR} "${MORVANE_ARM_SYSROOT}/usr/lib/${multiarch}/pkgconfig:${MORVANE_ARM_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${MORVANE_ARM_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

get_filename_component(emulator "${CMAKE_CURRENT_LIST_DIR}/../scripts/qemu-armel.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator}")
