"""Writes what fills the `Type` tables: one source file for each folder of headers, and one that calls them all."""

from clang.cindex import CursorKind, TypeKind, conf

from headers import identifier, plain_name


def generate(project, library, above):
    folders = {header.parent: [] for header in project.headers}
    for declared in project.types.values():
        if "native" not in declared.marks:
            folders[declared.header.parent].append(declared)

    files, steps = {}, [f"RegisterTypes_{above}"] if above else []
    for folder, types in folders.items():
        name = identifier(project.relative(folder))
        steps.append(f"RegisterFolder_{name}")
        files[f"{name}.cpp"] = folder_source(project, steps[-1], types)

    files["register.cpp"] = [
        *(f"void {step}();" for step in steps),
        f"void RegisterTypes_{library}() {{",
        *(f"  {step}();" for step in steps),
        "}",
    ]
    return files


def folder_source(project, function, types):
    body, headers = [], set()
    for declared in types:
        used = []
        calls = enum_calls(declared) if declared.is_enum else class_calls(declared, used)
        if calls:
            headers |= {declared.header} | project.headers_for(used)
            body += ["  {", f"    using T = {declared.name};", "    TypeBuilder<T> type;"]
            body += [f"    type.{call};" for call in calls] + ["  }"]
    includes = ['#include "base/type_builder.h"', *sorted(map(project.include_line, headers))] if body else []
    return [*includes, f"void {function}() {{", *body, "}"]


def enum_calls(declared):
    entries = ", ".join(f'{{"{name}", static_cast<int64_t>(T::{name})}}' for name in declared.enumerators)
    return [f"Enumerators({{{entries}}}, {'true' if 'flags' in declared.marks else 'false'})"]


def class_calls(declared, used):
    """Adds the types of the members that it mentions to `used`."""
    calls = []
    for member in declared.members:
        if member.static:
            continue
        if "stored" in member.marks:
            name = member.name if member.public else member.name.removeprefix("m_")
            calls.append(f'Stored<&T::{member.name}>("{name}")')
            used.append(member.cursor.type)
        elif "property" in member.marks and member.visible:
            setter = declared.setter_of(member)
            accessors = ", ".join(f"&T::{accessor.name}" for accessor in (member, setter) if accessor)
            calls.append(f'Property<{accessors}>("{member.name}")')
            used += [accessor.cursor.type for accessor in (member, setter) if accessor]
        elif takes_one_text(member) and is_component(declared.cursor):
            calls.append(
                f'TextMethod("{member.name}", [](Object& self, const std::string& text) '
                f"{{ static_cast<T&>(self).{member.name}(text); }})"
            )

    if base := first_base(declared.cursor):
        calls.append(f"Base<{base}>()")
    # Structs are made only to be filled from a file; classes of static members are never made.
    if calls and declared.default_constructible:
        calls.append("Creatable()")
    return calls


def takes_one_text(member):
    if not (member.is_method and member.visible and member.cursor.result_type.kind == TypeKind.VOID):
        return False
    if len(member.parameters) != 1 or member.name.startswith("set_"):
        return False
    spelling = member.parameters[0].type.get_canonical().spelling
    return plain_name(member.parameters[0].type).startswith("std::basic_string") and (
        spelling.startswith("const ") or not spelling.endswith("&")
    )


def base_declarations(cursor):
    """Instances of templates show no children, so their bases are read from the template."""
    cursor = conf.lib.clang_getSpecializedCursorTemplate(cursor) or cursor
    for child in (cursor.get_definition() or cursor).get_children():
        if child.kind == CursorKind.CXX_BASE_SPECIFIER:
            yield child.type.get_canonical().get_declaration()


def first_base(cursor):
    """The nearest first base that is no instance of a template."""
    base = next(base_declarations(cursor), None)
    if base is None or base.kind == CursorKind.NO_DECL_FOUND:
        return None
    name = base.type.get_canonical().spelling
    return name if name and "<" not in name else first_base(base)


def is_component(cursor):
    return cursor.type.spelling == "Engine::Component" or any(map(is_component, base_declarations(cursor)))
