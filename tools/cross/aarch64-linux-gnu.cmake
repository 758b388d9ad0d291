# Builds Apex for arm64 (the processor of the phones it is meant for) with Debian's cross
# compiler, against a sysroot unpacked from Debian's arm64 packages by arm64-sysroot.sh.
# Programs built here run on this machine through qemu, which CMake and ctest use as the
# emulator (test discovery, ctest, the end-to-end tests that start the game).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(DEFINED ENV{APEX_ARM64_SYSROOT})
  set(APEX_ARM64_SYSROOT "$ENV{APEX_ARM64_SYSROOT}")
else()
  get_filename_component(APEX_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../../build/arm64/sysroot" ABSOLUTE)
endif()
set(CMAKE_SYSROOT "${APEX_ARM64_SYSROOT}")

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# GCC notes that passing small float pairs changed in GCC 10; everything here is built by one
# compiler, so the note says nothing about this game.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")

# Libraries, headers and CMake packages come only from the sysroot; build tools from this machine.
set(CMAKE_FIND_ROOT_PATH "${APEX_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${APEX_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${APEX_ARM64_SYSROOT}/usr/lib/pkgconfig:${APEX_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${APEX_ARM64_SYSROOT}")

# The sysroot's libraries find each other through it, not through this machine's /usr/lib.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${APEX_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${APEX_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")

# Programs built here run through qemu (tools/cross/arm64-run says which sanitizer settings
# emulation needs).
find_program(APEX_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/arm64-run;${APEX_ARM64_SYSROOT}")
