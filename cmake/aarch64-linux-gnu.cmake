# Cross-builds for 64-bit ARM Linux (the CPU of today's phones) with Debian's cross
# toolchain (g++-aarch64-linux-gnu) against the arm64 multiarch packages installed beside
# the host's (scripts/arm64-deps). Programs the build or CTest runs (the placeholder
# generator, the test binaries, their test discovery) run under qemu's user-mode emulator
# with the cross C library as its root for the dynamic loader.
#
# The loader under that root is the cross package's; the host's /etc/ld.so.cache, which qemu
# falls back to, lists the multiarch libc6:arm64 that the -dev packages bring, a different
# build of the same C library. Loader and libc of two builds hang in the first
# pthread_create, so the cross libc's folder is searched first (LD_LIBRARY_PATH of the
# emulated program; the other libraries still come from /usr/lib/aarch64-linux-gnu).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

find_program(BRIMBLE_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${BRIMBLE_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu;-E;LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib")

# Libraries and headers: only the arm64 ones (/usr/lib/aarch64-linux-gnu, found through
# CMAKE_LIBRARY_ARCHITECTURE, and the shared /usr/include); programs: the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config answers from the arm64 .pc files alone, never from the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
