#!/usr/bin/env python3
"""The layer check on small trees made for each case; ./test runs it on the tree."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.normpath(os.path.join(HERE, "..", "..", "scripts", "check-layers"))

# Every case starts from this tree, which keeps the layers.
BASE = {
    "core/my_func.h": '#include <string>\n#include "core/shift_jis_text.h"\n',
    "platform/file_system.h": "#include <string>\n",
    "files/store_file.h": '#include "core/my_func.h"\n#include "platform/file_system.h"\n',
    "widgets/widgets.h": '#include "core/event_pump.h"\n',
    "widgets/model/list_model.h": '#include "widgets/widgets.h"\n',
    "widgets/win32/win32_form.cpp": '#include "widgets/model/list_model.h"\n#include "widgets/widgets.h"\n',
    "widgets/headless/headless_form.cpp": '#include "widgets/model/list_model.h"\n',
    "harness/real_user.h": '#include "core/event_pump.h"\n',
    "state/shared_variables.h": '#include "platform/file_system.h"\n',
    "editor/form2.h": '#include "files/store_file.h"\n#include "state/shared_variables.h"\n',
    "palette/form1.cpp": '#include "editor/form2.h"\n#include "form1.h"\n#include "widgets/widgets.h"\n',
    # The one file that makes the Windows program chooses its backend.
    "palette/main_win32.cpp": '#include "palette/form1.h"\n#include "widgets/win32/win32_application.h"\n',
    "tests/palette/fixture.h": '#include "palette/form1.h"\n#include "tools/attrhost/attrhost.h"\n',
    "build/native/generated.h": '#include "palette/form1.h"\n',
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout


class LayerCheck(unittest.TestCase):
    def test_an_include_against_the_layers_fails_and_is_named(self):
        cases = [
            # (what is planted, the fault's line)
            ({"core/preset.h": '#include "palette/form1.h"\n'}, "core/preset.h:1: includes palette/form1.h"),
            ({"files/exchange_file.cpp": '#include <array>\n\n  #  include "state/shared_variables.h"\n'},
             "files/exchange_file.cpp:3: includes state/shared_variables.h"),
            ({"widgets/win32/form.cpp": '#include "files/store_file.h"\n'}, "widgets/win32/form.cpp:1"),
            ({"platform/x.cpp": '#include "core/my_func.h"\n'}, "platform/x.cpp:1"),
            ({"editor/form2.cpp": '#include "palette/form1.h"\n'}, "editor/form2.cpp:1"),
            ({"tools/attrhost/main.cpp": '#include "editor/form2.h"\n'}, "tools/attrhost/main.cpp:1"),
            ({"newpart/a.cpp": '#include "core/my_func.h"\n'}, "newpart/a.cpp"),
            ({"core/a.cpp": '#include "newpart/a.h"\n'}, "core/a.cpp:1"),
            # Inside widgets/: the model below the backends, the backends beside each other.
            ({"widgets/model/list_model.cpp": '#include "widgets/win32/win32_form.h"\n'},
             "widgets/model/list_model.cpp:1: includes widgets/win32/win32_form.h: widgets/win32/ is a layer above"),
            ({"widgets/widgets.h": '#include "widgets/model/list_model.h"\n'}, "widgets/widgets.h:1"),
            ({"widgets/win32/win32_form.cpp": '#include "widgets/headless/headless.h"\n'},
             "widgets/win32/win32_form.cpp:1: includes widgets/headless/headless.h: widgets/headless/ sits beside"),
            ({"widgets/other/a.cpp": '#include "widgets/widgets.h"\n'}, "widgets/other/a.cpp"),
            # The forms see the interface, never a backend or the model.
            ({"palette/form1.cpp": '#include "widgets/widgets.h"\n#include "widgets/win32/win32_form.h"\n'},
             "palette/form1.cpp:2: includes widgets/win32/win32_form.h: a form sees the widgets' interface"),
            ({"editor/form2.cpp": '#include "widgets/headless/headless.h"\n'}, "editor/form2.cpp:1"),
            ({"editor/form2.cpp": '#include "widgets/model/list_model.h"\n'}, "editor/form2.cpp:1"),
            # The benchmarks share the harness with the tests, not the tests themselves.
            ({"bench/editor_bench.cpp": '#include "tests/palette/fixture.h"\n'},
             "bench/editor_bench.cpp:1: includes tests/palette/fixture.h: tests/ sits beside bench/"),
        ]
        for planted, fault in cases:
            with self.subTest(fault=fault):
                code, out = run({**BASE, **planted})
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)
                self.assertEqual(len(out.splitlines()), 1, out)

    def test_a_tree_that_keeps_the_layers_passes(self):
        cases = [
            {},
            # Comments and system headers are no includes of ours.
            {"core/a.cpp": '// #include "palette/form1.h"\n#include <palette/form1.h>\n'},
            {"bench/editor_bench.cpp": '#include "editor/form2.h"\n#include "harness/real_user.h"\n'},
            {"tests/widgets/a.cpp": '#include "widgets/win32/win32_form.h"\n#include "widgets/model/list_model.h"\n'},
        ]
        for planted in cases:
            with self.subTest(planted=planted):
                code, out = run({**BASE, **planted})
                self.assertEqual((code, out), (0, ""))


if __name__ == "__main__":
    unittest.main()
