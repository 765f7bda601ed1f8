#!/usr/bin/python3
"""What the client's sources and the shipped layouts name is in res/: every resource path the code
spells out, every image a layout shows, every text the code translates, with a conversion for each
argument the code passes, and every text a reply's alert shows.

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
# An armature's folder, which the full-screen animation reads as <folder>/<its last name>.ExportJson.
ANIMATION_FOLDER = re.compile(r'"(Animation/[A-Za-z0-9_.-]+)"')
# A key spelt whole; one that a "+" completes is the code's to build.
TRANSLATE = re.compile(r'\bLanguageManager::translate\(\s*"([A-Z0-9_]+)"(?!\s*\+)')
# The alert of a reply: a call of ProxyReplies::showAlertOf, or of a function handing its key on to it.
ALERT_CALL = r"\b(?:%s)\("
# A function taking a key that it hands on to showAlertOf, as (name, parameter).
ALERT_FORWARDER = re.compile(r"\b(\w+)\(\s*const char\*\s*(\w+)\s*\)\s*(?:const\s*)?\{")
# A table of result codes and the keys of their alerts.
ALERT_TABLE = re.compile(r"\bResultAlert\s+\w+\[\]\s*=\s*\{(.*?)\};", re.S)
KEY = re.compile(r'"([A-Z][A-Z0-9_]*)"')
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


def source_texts():
    """Every source's text by path, comment lines left blank so that line numbers hold."""
    texts = {}
    for path in SOURCES:
        with open(path, encoding="utf-8") as file:
            texts[path] = "".join("\n" if line.lstrip().startswith("//") else line for line in file)
    return texts


def language_texts():
    texts = {}
    for package in PACKAGES:
        with open(os.path.join(RES, package), encoding="utf-8") as file:
            texts.update({entry["key"]: entry["value"] for entry in json.load(file)["dictionary"]})
    return texts


def argument_span(text, start):
    """The text of the call's arguments whose parenthesis opened before `start`."""
    depth, at = 1, start
    while at < len(text) and depth:
        depth += {"(": 1, ")": -1}.get(text[at], 0)
        at += 1
    return text[start:at - 1]


def alert_functions(source):
    """showAlertOf and every function that hands its key parameter on to an alert function."""
    # Braces read as parentheses, so that a body is spanned as a call's arguments.
    definitions = []
    for text in source.values():
        braced = text.replace("{", "(").replace("}", ")")
        definitions += [(definition, braced) for definition in ALERT_FORWARDER.finditer(text)]
    names, grown = {"showAlertOf"}, True
    while grown:
        call = re.compile(ALERT_CALL % "|".join(names))
        grown = False
        for definition, braced in definitions:
            name, parameter = definition.groups()
            body = argument_span(braced, definition.end())
            if name not in names and any(argument_span(body, use.end()).strip() == parameter
                                         for use in call.finditer(body)):
                names.add(name)
                grown = True
    return names


def alert_keys(source):
    """(file:line, key) of every key a literal alert call or a reply table names."""
    call = re.compile(ALERT_CALL % "|".join(alert_functions(source)))
    for path, text in sorted(source.items()):
        def where(at):
            return "%s:%d" % (os.path.relpath(path, ROOT), text.count("\n", 0, at) + 1)
        for use in call.finditer(text):
            for key in KEY.finditer(argument_span(text, use.end())):
                yield where(use.end() + key.start()), key.group(1)
        for table in ALERT_TABLE.finditer(text):
            for key in KEY.finditer(table.group(1)):
                yield where(table.start(1) + key.start()), key.group(1)


def game_setting_keys():
    """The keys the configuration manager reads from config/game.json: its table of number settings and the
    reads of its game settings' function."""
    with open(os.path.join(ROOT, "Classes", "common", "ConfigManager.cpp"), encoding="utf-8") as source:
        text = source.read()
    table = text[text.index("kIntSettings[] = {"):]
    keys = re.findall(r'\{"(\w+)", &ConfigManager::', table[:table.index("};")])
    reads = text[text.index("void ConfigManager::readGameSettings"):]
    return keys + re.findall(r'\(root, "(\w+)"', reads[:reads.index("\n}\n")])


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

    def test_every_animation_folder_in_the_code_holds_its_armature(self):
        missing = ["%s (%s)" % (folder, where) for where, line in code_lines()
                   for folder in ANIMATION_FOLDER.findall(line)
                   if not os.path.exists(os.path.join(RES, folder, os.path.basename(folder) + ".ExportJson"))]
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
        texts, source = language_texts(), source_texts()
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

    def test_every_alert_a_reply_shows_has_a_text(self):
        texts, source = language_texts(), source_texts()
        keys = list(alert_keys(source))
        # The forwarders' literal keys and the reply tables are found, not only direct calls.
        self.assertIn("SEND_POWER_ACTION_SUCCEED", [key for _, key in keys])
        self.assertIn("EQUIP_INLAY_GEM_NOT_FIT", [key for _, key in keys])
        faults = ["%s: %s has no text" % (where, key) for where, key in keys if texts.get(key, key) == key]
        self.assertEqual(faults, [], "\n".join(faults))

    def test_the_game_configuration_holds_every_setting_the_client_reads(self):
        with open(os.path.join(RES, "config", "game.json"), encoding="utf-8") as settings:
            shipped = json.load(settings)
        keys = game_setting_keys()
        self.assertIn("isClosePay", keys)
        # The chapters' own entries count them; the file names no count beside them.
        missing = [key for key in keys if key not in shipped and key != "chapterCount"]
        self.assertEqual(missing, [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
