#!/usr/bin/python3
"""What the client's sources and the shipped layouts name is in res/: every resource path the code
spells out, every image a layout shows, and every text the code translates, with a conversion for each
argument the code passes.

Usage: shipped_names_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import glob
import json
import os
import re
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RES = os.path.join(ROOT, "res")
SOURCES = [path for folder in ("Classes", "app") for pattern in ("*.cpp", "*.h")
           for path in glob.glob(os.path.join(ROOT, folder, "**", pattern), recursive=True)]
PACKAGES = ["Language/ChineseTraditional.json", "Language/ChineseTraditionalExtension.json"]

# A resource path in a string literal: folders and a file with a resource's extension.
RESOURCE = re.compile(r'"((?:[A-Za-z0-9_.-]+/)+[A-Za-z0-9_.-]+\.(?:png|jpg|plist|ExportJson|json|xml|mp3|ogg|wav|ttf|fnt|'
                      r'lua))"')
# A key spelt whole; one that a "+" completes is the code's to build.
TRANSLATE = re.compile(r'\bLanguageManager::translate\(\s*"([A-Z0-9_]+)"(?!\s*\+)')
# A conversion of the text formatter: flags, width, precision, length, kind ("%%" is none).
CONVERSION = re.compile(r"%[-+ 0#]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?([diuxXocsfFeEgG%])")


def code_lines():
    """(file:line, text) of every line of the client's sources that is no comment."""
    for path in sorted(SOURCES):
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source, start=1):
                if not line.lstrip().startswith("//"):
                    yield "%s:%d" % (os.path.relpath(path, ROOT), number), line


def scripts_shipped():
    return bool(glob.glob(os.path.join(RES, "**", "*.lua"), recursive=True))


def call_arguments(text, start):
    """The number of arguments after the first of the call whose parenthesis opened before `start`."""
    depth, count, at = 1, 0, start
    while at < len(text) and depth:
        char = text[at]
        if char == '"':
            at += 1
            while at < len(text) and text[at] != '"':
                at += 2 if text[at] == "\\" else 1
        elif char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
        elif char == "," and depth == 1:
            count += 1
        at += 1
    return count


def layout_images(node, folder):
    """The images a layout's widget tree shows, as paths under res/."""
    for key, value in node.get("options", {}).items():
        if key.endswith("Data") and isinstance(value, dict) and value.get("path") and not value.get("plistFile"):
            yield folder + "/" + value["path"]
    for child in node.get("children", []):
        yield from layout_images(child, folder)


class ShippedNamesTest(unittest.TestCase):
    def test_every_resource_path_in_the_code_is_shipped(self):
        # The story scripts come with the battles that play them: until one is shipped they are not asked for.
        skip_scripts = not scripts_shipped()
        missing = ["%s (%s)" % (name, where) for where, line in code_lines() for name in RESOURCE.findall(line)
                   if not os.path.exists(os.path.join(RES, name)) and not (skip_scripts and name.endswith(".lua"))]
        self.assertEqual(missing, [])

    def test_every_image_a_layout_shows_is_shipped(self):
        layouts = [path for path in glob.glob(os.path.join(RES, "ui", "**", "*.json"), recursive=True)]
        self.assertTrue(layouts)
        missing = []
        for path in layouts:
            with open(path, encoding="utf-8") as layout:
                tree = json.load(layout)
            if "widgetTree" not in tree:
                continue
            folder = os.path.relpath(os.path.dirname(path), RES)
            missing += ["%s (%s)" % (image, os.path.relpath(path, RES)) for image in layout_images(tree["widgetTree"],
                                                                                                    folder)
                        if not os.path.exists(os.path.join(RES, image))]
        self.assertEqual(missing, [])

    def test_every_translated_text_keeps_the_arguments_the_code_passes(self):
        texts = {}
        for package in PACKAGES:
            with open(os.path.join(RES, package), encoding="utf-8") as file:
                texts.update({entry["key"]: entry["value"] for entry in json.load(file)["dictionary"]})
        source = {}
        for path in SOURCES:
            with open(path, encoding="utf-8") as file:
                source[path] = "".join("\n" if line.lstrip().startswith("//") else line for line in file)
        faults = []
        for path, text in sorted(source.items()):
            for call in TRANSLATE.finditer(text):
                key, arguments = call.group(1), call_arguments(text, call.end())
                where = "%s:%d" % (os.path.relpath(path, ROOT), text.count("\n", 0, call.start()) + 1)
                if key not in texts:
                    faults.append("%s: %s is in no language package" % (where, key))
                    continue
                value = texts[key]
                conversions = [kind for kind in CONVERSION.findall(value) if kind != "%"]
                if value == key or len(conversions) < arguments:
                    faults.append("%s: %s reads %r for %d arguments" % (where, key, value, arguments))
        self.assertEqual(sorted(set(faults)), [], "\n".join(sorted(set(faults))))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
