# Compiler hardening of what goes into the shipped phone library (included by the top-level
# CMakeLists.txt for BRIMBLE_PHONE_ONLY builds): every object of the engine, the game and the
# entry points is built with stack canaries and glibc's / bionic's checked string and memory
# calls. The link-side hardening (exports, RELRO, page size) is on the library itself
# (app/jni/CMakeLists.txt); scripts/check-phone-lib checks both on the built file.
#
# Not for the test builds, and not in a Debug build: _FORTIFY_SOURCE needs optimisation
# (without it the C library's headers warn, which -Werror stops).
add_compile_options(-fstack-protector-strong)
# The Android NDK already defines it to 2; undefine first so no toolchain's own value warns.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
