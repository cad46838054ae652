"""The layer check on small made-up trees: a tree that keeps the rules passes, and each
kind of broken rule fails with a line naming the file, the line and what it includes."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "layer_check",
                     "layer_check.py")

TABLE = """# Engine
| folder | what it holds | may include |
|---|---|---|
| `base/` | objects | nothing |
| `scene/` | nodes | `base` |
| `runtime/` | the director | `base` `scene` |
"""

GAME_TABLE = """# Game
| folder | what it holds | may include |
|---|---|---|
| `core/` | the state | nothing |
| `menus/` | the screens | `core` |

| file | may also include |
|---|---|
| `core/Manager.cpp` | `menus/Map.h` |
"""

CLEAN = {
    "docs/engine.md": TABLE,
    "docs/game.md": GAME_TABLE,
    "engine/base/Object.h": "#pragma once\n",
    "engine/scene/Node.h": '#pragma once\n#include "engine/base/Object.h"\n',
    "engine/scene/Node.cpp": '#include "engine/scene/Node.h"\n#include <vector>\n',
    "engine/runtime/Director.cpp": '#include "engine/scene/Node.h"\n#include "Director.h"\n',
    "engine/runtime/Director.h": "#pragma once\n",
    "Classes/core/Game.cpp": '#include "core/Game.h"\n#include "engine/runtime/Director.h"\n',
    "Classes/core/Game.h": "#pragma once\n",
    "Classes/core/Manager.cpp": '#include "core/Game.h"\n#include "menus/Map.h"\n',
    "Classes/menus/Map.h": '#pragma once\n#include <core/Game.h>\n#include <vector>\n',
    "app/player/Probe.h": '#pragma once\n#include "core/Game.h"\n',
    "tests/support/Fixture.h": '#pragma once\n#include "Probe.h"\n',
}


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        return run.returncode, run.stdout


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        code, out = check(CLEAN)
        self.assertEqual(code, 0, out)

    def test_each_broken_rule_fails_naming_the_file_line_and_include(self):
        cases = [
            ("a folder includes one above it",
             {"engine/base/Object.h": '#pragma once\n\n#include "engine/scene/Node.h"\n'},
             "engine/base/Object.h:3: engine/base/ may not include engine/scene/ (engine/scene/Node.h)"),
            ("a folder includes one beside it that is not on its row",
             {"docs/engine.md": TABLE.replace("`base` `scene`", "`base`"),
              "engine/runtime/Director.h": '#include "engine/scene/Node.h"\n'},
             "engine/runtime/Director.h:1: engine/runtime/ may not include engine/scene/"),
            ("the engine includes the game",
             {"engine/scene/Node.cpp": '#include "core/Game.h"\n'},
             "engine/scene/Node.cpp:1: the engine includes Classes/core/Game.h"),
            ("the engine includes the player",
             {"engine/scene/Node.cpp": '#include "Probe.h"\n'},
             "engine/scene/Node.cpp:1: the engine includes app/player/Probe.h"),
            ("the game includes the player",
             {"Classes/core/Game.cpp": '#include "Probe.h"\n'},
             "Classes/core/Game.cpp:1: the game includes app/player/Probe.h"),
            ("the game includes the tests",
             {"Classes/core/Game.cpp": '#include "tests/support/Fixture.h"\n'},
             "Classes/core/Game.cpp:1: the game includes tests/support/Fixture.h"),
            ("a row names a folder above it",
             {"docs/engine.md": TABLE.replace("| nodes | `base` |", "| nodes | `base` `runtime` |")},
             "docs/engine.md: scene/ may include runtime/, which is not in a row above"),
            ("an engine folder has no row",
             {"engine/render/Renderer.h": "#pragma once\n"},
             "docs/engine.md: engine/render/ has no row in the layer table"),
            ("an include in angle brackets breaks a layer",
             {"engine/base/Object.h": "#pragma once\n#include <engine/runtime/Director.h>\n"},
             "engine/base/Object.h:2: engine/base/ may not include engine/runtime/"),
            ("a game folder includes one above it",
             {"Classes/core/Game.cpp": '#include "menus/Map.h"\n'},
             "Classes/core/Game.cpp:1: Classes/core/ may not include Classes/menus/ (Classes/menus/Map.h)"),
            ("a crossing allowed to one file is not allowed to another header of that folder",
             {"Classes/menus/Menu.h": "#pragma once\n",
              "Classes/core/Manager.cpp": '#include "menus/Menu.h"\n'},
             "Classes/core/Manager.cpp:1: Classes/core/ may not include Classes/menus/"),
            ("a game folder has no row",
             {"Classes/ads/Ads.h": "#pragma once\n"},
             "docs/game.md: Classes/ads/ has no row in the layer table"),
        ]
        for what, changes, expected in cases:
            files = dict(CLEAN)
            files.update(changes)
            code, out = check(files)
            self.assertEqual(code, 1, what)
            self.assertIn(expected, out, what)


if __name__ == "__main__":
    unittest.main()
