#!/usr/bin/env python3
"""Checks every #include of the sources against the rules in cmake/include-rules.txt.

usage: check_includes.py [--root DIR] [--rules FILE] [FOLDER...]

Scans FOLDER... (default: engine game tools tests bench) under DIR (default: the repository this
script lives in). Prints one line per broken rule, naming the file, the include and the rule, and
exits 1 when there is any; exits 2 when the rules file itself is wrong.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc", ".in")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
RULE = re.compile(r"^([^\s:=<]+):(.*)$")
GROUP = re.compile(r"^@([\w-]+)\s*=(.*)$")
SYSTEM = re.compile(r"^<([^>]+)>\s+in:(.*)$")


class RulesError(Exception):
    pass


def pattern_regex(pattern):
    """A folder matches itself and everything under it; * and ? stay within one path part."""
    body = "".join("[^/]*" if c == "*" else "[^/]" if c == "?" else re.escape(c) for c in pattern)
    if "*" in pattern or "?" in pattern:
        return re.compile("^" + body + "$")
    return re.compile("^" + body + "(/.*)?$")


class Pattern:
    def __init__(self, text):
        self.text = text
        self.regex = pattern_regex(text)
        # A file pattern's own folder is its directory; a folder's is itself.
        self.folder = os.path.dirname(text) if ("*" in text or "?" in text) else text

    def matches(self, path):
        return bool(self.regex.match(path))


class Rules:
    def __init__(self, path):
        self.path = path
        self.rules = []     # (Pattern files, [Pattern allowed], the allowed words as written, line)
        self.system = []    # (Pattern header, [Pattern files], line)
        groups = {}
        with open(path, encoding="utf-8") as f:
            lines = list(enumerate(f, 1))
        # Names first, so a rule may use a name defined further down.
        for number, line in lines:
            text = line.split("#", 1)[0].strip()
            m = GROUP.match(text)
            if m:
                groups[m.group(1)] = m.group(2).split()
        for number, line in lines:
            text = line.split("#", 1)[0].strip()
            if not text or GROUP.match(text):
                continue
            m = SYSTEM.match(text)
            if m:
                files = [Pattern(p) for p in self.expand(m.group(2).split(), groups, number)]
                self.system.append((Pattern(m.group(1)), files, number))
                continue
            m = RULE.match(text)
            if not m:
                raise RulesError(f"{path}:{number}: cannot read this line: {text}")
            if any(r[0].text == m.group(1) for r in self.rules):
                raise RulesError(f"{path}:{number}: a second line for {m.group(1)}")
            words = m.group(2).split()
            allowed = self.expand(words, groups, number)
            self.rules.append((Pattern(m.group(1)), [Pattern(a) for a in allowed], words, number))
        self.check_one_way()

    @staticmethod
    def expand(words, groups, number, seen=()):
        out = []
        for word in words:
            if word.startswith("@"):
                name = word[1:]
                if name not in groups:
                    raise RulesError(f"line {number}: no list named {word}")
                if name in seen:
                    raise RulesError(f"line {number}: {word} names itself")
                out += Rules.expand(groups[name], groups, number, seen + (name,))
            else:
                out.append(word)
        return out

    def check_one_way(self):
        """The rules themselves must point one way: a cycle would let two folders include each other."""
        edges = {}
        for files, allowed, words, line in self.rules:
            edges[files.text] = [other.text for other, _, _, _ in self.rules
                                 if other is not files and any(a.matches(other.text) for a in allowed)]
        state = {}

        def visit(node, path):
            state[node] = "open"
            for nxt in edges[node]:
                if state.get(nxt) == "open":
                    cycle = path[path.index(nxt):] + [nxt]
                    raise RulesError("the rules let folders include each other: " + " -> ".join(cycle))
                if nxt not in state:
                    visit(nxt, path + [nxt])
            state[node] = "done"

        for node in edges:
            if node not in state:
                visit(node, [node])

    def rule_for(self, path):
        best = None
        for rule in self.rules:
            if rule[0].matches(path) and (best is None or len(rule[0].text) > len(best[0].text)):
                best = rule
        return best


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def resolve(root, source, name):
    """The included file as a path from the root: next to the source if it is there, else from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(name)


def check_file(root, rules, path):
    problems = []
    rule = rules.rule_for(path)
    if rule is None:
        return [f"{path}: no rule in {rules.path} covers this file; give its folder a line there"]
    files, allowed, allowed_text, line = rule
    for number, system, name in includes(os.path.join(root, path)):
        if system:
            for header, where, header_line in rules.system:
                if header.matches(name) and not any(p.matches(path) for p in where):
                    problems.append(
                        f"{path}:{number}: includes <{name}>, which only "
                        f"{', '.join(p.text for p in where)} may include "
                        f"(rule <{header.text}>, {rules.path} line {header_line})")
            continue
        target = resolve(root, path, name)
        if Pattern(files.folder).matches(target) or any(a.matches(target) for a in allowed):
            continue
        may = f"only {files.folder}, {' '.join(allowed_text)}" if allowed_text else f"nothing outside {files.folder}"
        problems.append(f'{path}:{number}: includes "{name}", but {files.text} may include {may} '
                        f"(rule {files.text}, {rules.path} line {line})")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--rules", default=None)
    parser.add_argument("folders", nargs="*", default=["engine", "game", "tools", "tests", "bench"])
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    rules_path = args.rules or os.path.join(root, "cmake", "include-rules.txt")
    try:
        rules = Rules(rules_path)
    except (OSError, RulesError) as error:
        print(f"include rules: {error}", file=sys.stderr)
        return 2
    rules.path = os.path.relpath(rules_path, root) if rules_path.startswith(root + os.sep) else rules_path

    problems = []
    checked = 0
    for folder in args.folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                checked += 1
                problems += check_file(root, rules, path)
    for problem in problems:
        print(problem)
    if problems:
        print(f"include rules: {len(problems)} broken in {checked} files", file=sys.stderr)
        return 1
    print(f"include rules: {checked} files follow {rules.path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
