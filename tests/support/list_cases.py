"""Prints Suite.test_case, one a line, for each case of the named suites
of a unittest file, read from its source without importing it (which would
need the intro and pyte)."""

import ast
import sys

path, suites = sys.argv[1], sys.argv[2:]
with open(path, encoding="utf-8") as f:
    classes = {node.name: node for node in ast.parse(f.read()).body if isinstance(node, ast.ClassDef)}
for suite in suites:
    for node in classes[suite].body:
        if isinstance(node, ast.FunctionDef) and node.name.startswith("test"):
            print(f"{suite}.{node.name}")
