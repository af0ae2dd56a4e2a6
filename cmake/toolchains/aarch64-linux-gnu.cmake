# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; programs
# built here run under qemu-user (ctest and test discovery use the emulator).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)  # GoogleTest's project enables C
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The compiler's own libraries, and Debian's arm64 packages installed through multiarch
# (zlib1g-dev:arm64): their headers in /usr/include, their libraries in /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator takes the loader from the compiler's folder; the C library must come
# from beside it, not from the arm64 packages (libc6:arm64, which zlib1g:arm64 brings)
# that the system's library cache lists first: a loader and a C library of two
# builds hang a forked child in fork itself.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
