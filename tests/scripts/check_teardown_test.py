#!/usr/bin/env python3
"""The teardown check on small scripts planted for each case: it fails on a
script that harms the caller's prefix or leaves its own things when stopped
at a moment, or that never comes to it, and passes on one that cleans up."""
import importlib.machinery
import os
import stat
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
loader = importlib.machinery.SourceFileLoader("check_teardown", os.path.join(ROOT, "scripts", "check-teardown"))
check_teardown = types.ModuleType(loader.name)
check_teardown.__file__ = loader.path
loader.exec_module(check_teardown)

# (case, the script after common.sh is sourced, its moment, a problem the check
# must name, or None where it must find none)
CASES = [
    ("cleans up", 'own=$(mktemp -d -t vortale-own.XXXXXXXX)\n'
     'trap \'rm -rf "$own"; vortale_stop_xvfb\' EXIT\nvortale_start_xvfb\n', "display", None),
    ("removes the caller's prefix on its way out", 'trap \'rm -rf "$WINEPREFIX"\' EXIT\nvortale_moment build\n',
     "build", "the caller's WINEPREFIX"),
    ("writes into the caller's prefix", 'trap \'touch "$WINEPREFIX/drive_c/user.reg"\' EXIT\n'
     'vortale_moment build\n', "build", "drive_c/user.reg"),
    ("leaves its Xvfb", 'vortale_start_xvfb\n', "display", "left its Xvfb running"),
    ("leaves its folder", 'mktemp -d -t vortale-own.XXXXXXXX >/dev/null\nvortale_moment prefix\n', "prefix",
     "left vortale-own."),
    ("never comes to the moment", 'exit 0\n', "palette", "ended (status 0) before the moment came"),
]


class TeardownCheck(unittest.TestCase):
    def test_each_planted_fault_is_found_and_a_clean_script_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            for case, body, moment, problem in CASES:
                with self.subTest(case):
                    script = os.path.join(folder, "planted")
                    with open(script, "w") as out:
                        out.write('#!/usr/bin/env bash\nsource "%s/scripts/common.sh"\n%sexit 0\n' % (ROOT, body))
                    os.chmod(script, stat.S_IRWXU)
                    problems = check_teardown.stop_one(script, [], moment)
                    if problem is None:
                        self.assertEqual(problems, [])
                    else:
                        self.assertTrue(problems and problem in problems[0], problems)


if __name__ == "__main__":
    unittest.main()
