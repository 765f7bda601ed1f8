#!/usr/bin/python3
"""bench/run_benchmarks.py's table: benchmarks' output lines read against goals.

Usage: bench_table_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import run_benchmarks  # noqa: E402

GOALS = """\
# a comment, and a blank line

ratio astar_octile_*   0.40
ratio astar_octile_big 9     # never reached: the first match gives the goal
share battle_step      0.10
ratio battle_draw_draw 1.15
ratio batch_vs_other_*  0.95
"""

OUTPUT = """\
BM_Something/1  12 ms  11 ms  3
ratio astar_octile_120x72_20 0.395
ratio astar_octile_big 0.52
share battle_step 0.1000
share battle_step_armies 0.02
picture_differs battle_draw 11356
ratio battle_draw_draw 1.02
share battle_draw_draw 0.8
ratio astar_octile_120x72_20 0.41
picture_unchecked batch_vs_other_10
ratio batch_vs_other_10 0.5
picture_unchecked other_10
ratio other_10 1.5
"""


class BenchTableTest(unittest.TestCase):
    def rows(self, goals_text, output):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as goals:
            goals.write(goals_text)
        self.addCleanup(os.unlink, goals.name)
        figures = run_benchmarks.Figures()
        for line in output.splitlines():
            figures.read(line)
        text = run_benchmarks.table(figures, run_benchmarks.read_goals(goals.name), "heading")
        return [line for line in text.splitlines() if line.startswith(("| ratio", "| share"))]

    def test_each_figure_with_a_goal_once_beside_it_and_the_others_apart(self):
        self.assertEqual(self.rows(GOALS, OUTPUT), [
            # Printed again: the last value counts.
            "| ratio `astar_octile_120x72_20` | 0.410 | 0.4 | no |",
            "| ratio `astar_octile_big` | 0.520 | 0.4 | no |",
            # At its goal holds.
            "| share `battle_step` | 0.100 | 0.1 | yes |",
            # Its reference drew another picture: not holding, however low.
            "| ratio `battle_draw_draw` | 1.020 | 1.15 | no: reference differs (11356 pixels) |",
            # Its reference's picture was never compared: not holding either.
            "| ratio `batch_vs_other_10` | 0.500 | 0.95 | reference's picture unchecked |",
            # No goal: in the second table, a share beside a checked ratio being no ratio.
            "| share `battle_step_armies` | 0.020 |  |",
            "| share `battle_draw_draw` | 0.800 |  |",
            "| ratio `other_10` | 1.500 | reference's picture unchecked |",
        ])

    def test_a_figure_whose_reference_differs_and_printed_no_ratio_fails_without_a_value(self):
        self.assertEqual(self.rows(GOALS, "picture_differs chapter_map 19965\nshare chapter_map 0.5\n"), [
            "| share `chapter_map` | 0.500 |  |",
            "| ratio `chapter_map` | - | no: reference differs (19965 pixels) |",
        ])

    def test_a_malformed_goal_is_refused_with_its_line(self):
        for line in ("ratio name", "speed name 1.0", "ratio name one"):
            with self.subTest(line=line):
                with self.assertRaisesRegex(ValueError, r":2: "):
                    self.rows("# goals\n" + line + "\n", "")

    def test_the_shipped_goals_read(self):
        goals = run_benchmarks.read_goals(run_benchmarks.GOALS)
        self.assertEqual(run_benchmarks.goal_of(goals, "ratio", "astar_octile_256x256_35"), 0.40)
        self.assertEqual(run_benchmarks.goal_of(goals, "ratio", "battle_draw_2000_units_draw"), 1.15)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
