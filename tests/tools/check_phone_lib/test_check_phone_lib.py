"""scripts/check-phone-lib on small shared libraries built with the C compiler given as the
first argument: the fully hardened one passes, and each one that lacks one piece of the
hardening fails with a line that names what is missing."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
CHECK = os.path.join(ROOT, "scripts", "check-phone-lib")
VERSION_SCRIPT = os.path.join(ROOT, "app", "jni", "libbrimble.map")
CC = sys.argv[1] if len(sys.argv) > 1 else "cc"

# Enough of a JNI library to need canaries and checked calls: a local array filled from
# input of unknown length, and a formatted write into a fixed buffer.
SOURCE = r"""
#include <stdio.h>
#include <string.h>
#define EXPORT __attribute__((visibility("default")))
EXPORT int JNI_OnLoad(void* vm, void* reserved) { (void)vm; (void)reserved; return 0x10006; }
EXPORT int Java_org_example_Game_nativeName(const char* in, int n, char* out) {
    char line[64];
    memcpy(line, in, (size_t)n);
    snprintf(out, (size_t)n, "%s", line);
    return (int)strlen(line);
}
"""
WITHOUT_ONLOAD = SOURCE.replace("JNI_OnLoad", "JNI_OnLoadNot")
EXTRA_EXPORT = SOURCE + "EXPORT int helperEveryoneSees(void) { return 1; }\n"

HARDENED = ["-O2", "-fPIC", "-shared", "-fvisibility=hidden", "-fstack-protector-strong",
            "-U_FORTIFY_SOURCE", "-D_FORTIFY_SOURCE=2", "-Wl,--version-script=" + VERSION_SCRIPT,
            "-Wl,-z,relro", "-Wl,-z,now", "-Wl,-z,max-page-size=16384", "-Wl,-z,noexecstack"]


def without(*flags):
    return [f for f in HARDENED if f not in flags]


# (name, source, compiler and linker flags, what the failure line must say)
CASES = [
    ("no version script", EXTRA_EXPORT, without("-Wl,--version-script=" + VERSION_SCRIPT),
     "exports more than JNI_OnLoad"),
    ("no JNI_OnLoad", WITHOUT_ONLOAD, without("-Wl,--version-script=" + VERSION_SCRIPT),
     "does not export JNI_OnLoad"),
    ("lazy binding", SOURCE, without("-Wl,-z,now") + ["-Wl,-z,lazy"], "is not BIND_NOW"),
    ("no RELRO", SOURCE, without("-Wl,-z,relro", "-Wl,-z,now") + ["-Wl,-z,norelro"], "no GNU_RELRO"),
    ("no stack protector", SOURCE, without("-fstack-protector-strong") + ["-fno-stack-protector"],
     "__stack_chk_fail"),
    ("no fortify", SOURCE, without("-D_FORTIFY_SOURCE=2"), "checked functions"),
    ("4 KB pages", SOURCE, without("-Wl,-z,max-page-size=16384") + ["-Wl,-z,max-page-size=4096"],
     "under 16 KB"),
    ("executable stack", SOURCE, without("-Wl,-z,noexecstack") + ["-Wl,-z,execstack"], "executable stack"),
]


class CheckPhoneLib(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def build(self, source, flags):
        src = os.path.join(self.dir.name, "lib.c")
        lib = os.path.join(self.dir.name, "libsample.so")
        with open(src, "w", encoding="utf-8") as f:
            f.write(source)
        subprocess.run([CC, *flags, src, "-o", lib], check=True)
        return lib

    def check(self, lib):
        return subprocess.run([CHECK, lib], capture_output=True, text=True)

    def test_fully_hardened_library_passes(self):
        run = self.check(self.build(SOURCE, HARDENED))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("16 KB load segments", run.stdout)

    def test_each_missing_hardening_fails_and_is_named(self):
        for name, source, flags, said in CASES:
            with self.subTest(name):
                run = self.check(self.build(source, flags))
                self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                self.assertIn(said, run.stderr)

    def test_missing_file_is_a_usage_error(self):
        run = self.check(os.path.join(self.dir.name, "absent.so"))
        self.assertEqual(run.returncode, 2)
        self.assertIn("no such file", run.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
