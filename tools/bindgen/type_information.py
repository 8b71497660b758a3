"""Writes what fills the `Type` tables: one source file for each folder of headers, and one that calls them all."""

from clang.cindex import TypeKind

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
        calls = enum_calls(declared) if declared.is_enum else class_calls(project, declared, used)
        if calls:
            headers |= {declared.header} | project.headers_for(used)
            body += ["  {", f"    using T = {declared.name};", "    TypeBuilder<T> type;"]
            body += [f"    type.{call};" for call in calls] + ["  }"]
    includes = ['#include "base/type_builder.h"', *sorted(map(project.include_line, headers))] if body else []
    return [*includes, f"void {function}() {{", *body, "}"]


def enum_calls(declared):
    entries = ", ".join(f'{{"{name}", static_cast<int64_t>(T::{name})}}' for name in declared.enumerators)
    return [f"Enumerators({{{entries}}}, {'true' if 'flags' in declared.marks else 'false'})"]


def class_calls(project, declared, used):
    """Adds the types of the members that it mentions to `used`."""
    calls = []
    for member in declared.all_members:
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
        elif takes_one_text(member) and project.derives(declared, "Engine::Component"):
            calls.append(
                f'TextMethod("{member.name}", [](Object& self, const std::string& text) '
                f"{{ static_cast<T&>(self).{member.name}(text); }})"
            )

    if declared.bases:
        calls.append(f"Base<{plain_name(declared.bases[0])}>()")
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
