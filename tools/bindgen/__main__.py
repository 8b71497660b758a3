"""Writes type information, Lua wrappers and patch thunks from the project's headers. The build runs it."""

import argparse
import pathlib
import sys

import type_information
import wrappers
from headers import BindError, Project


def main():
    parser = argparse.ArgumentParser(prog="bindgen", description=__doc__)
    parser.add_argument("--root", type=pathlib.Path, required=True, help="the project's folder")
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--define", action="append", default=[], help="a macro that the build defines")
    commands = parser.add_subparsers(dest="command", required=True)

    types = commands.add_parser("types", help="the type information of one library")
    types.add_argument("--name", required=True)
    types.add_argument("--above", default="", help="the library whose types are registered first")
    types.add_argument("headers", nargs="*", type=pathlib.Path)

    lua = commands.add_parser("lua", help="the wrappers and thunks that the LuaGenConfig lists among the headers ask for")
    lua.add_argument("--name", required=True)
    lua.add_argument("headers", nargs="*", type=pathlib.Path)

    options = parser.parse_args()
    try:
        project = Project(options.root, options.headers, options.define)
        if options.command == "types":
            write(options.out, type_information.generate(project, options.name, options.above))
        else:
            write(options.out, wrappers.generate(project, options.name))
    except BindError as error:
        sys.exit(str(error))


def write(folder, files):
    """Leaves files that would not change untouched, so that they are not compiled again."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, lines in files.items():
        path = folder / name
        text = "// Written by tools/bindgen.\n" + "\n".join(lines) + "\n"
        if not path.exists() or path.read_text() != text:
            path.write_text(text)


main()
