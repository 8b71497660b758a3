"""Writes the Lua wrappers, patch thunks and interface implementations: one source file for each header.

The code is written in the terms of script/internal/binding.h.
"""

import itertools

from clang.cindex import CursorKind, ExceptionSpecificationKind, TypeKind

from exposure import Exposure, is_var_args, lua_name, referent, template_of
from headers import identifier, marks_of, plain_name


def generate(project, name):
    exposure = Exposure(project)
    exposure.check()
    by_header = {header: [] for header in project.headers}
    for declared in sorted(exposure.types.values(), key=lambda declared: declared.name):
        by_header[declared.header].append(declared)

    files, steps = {}, []
    for header, types in by_header.items():
        stem = identifier(project.relative(header))
        files[f"{stem}.cpp"] = header_source(exposure, header, f"Bind_{stem}", types) if types else []
        steps += [f"Bind_{stem}"] if types else []
    exposure.check()

    files["register.cpp"] = [
        "namespace Lua { void PreparePatches(); }",
        *(f"void {step}();" for step in steps),
        f"void RegisterWrappers_{name}() {{",
        *(f"  {step}();" for step in steps),
        "  Lua::PreparePatches();",
        "}",
    ]
    return files


def header_source(exposure, header, function, types):
    project = exposure.project
    writers = [ClassWriter(exposure, declared) for declared in types]
    bodies = [line for writer in writers for line in writer.write()]
    headers = {header} | project.headers_for([type_ for writer in writers for type_ in writer.used])
    return [
        '#include "script/internal/binding.h"',
        *sorted(map(project.include_line, headers)),
        "namespace Lua { namespace {",
        *bodies,
        "} }",
        f"void {function}() {{",
        *(f"  Lua::{writer.namespace}::Register();" for writer in writers),
        "}",
    ]


def is_out(parameter):
    return "out" in marks_of(parameter)


def is_writable_reference(type_):
    type_ = type_.get_canonical()
    return type_.kind == TypeKind.LVALUEREFERENCE and not type_.get_pointee().is_const_qualified()


def group_by_name(members):
    """Overloads that differ only in being const count once."""
    groups = {}
    for member in members:
        signature = tuple(member.spell(parameter.type) for parameter in member.parameters)
        groups.setdefault(lua_name(member), {}).setdefault(signature, member)
    return {name: list(overloads.values()) for name, overloads in groups.items()}


def hidden_mask(method):
    return sum(1 << index for index, parameter in enumerate(method.parameters) if is_out(parameter))


class Signature:
    """The pieces of text that declaring or forwarding a method needs."""

    def __init__(self, method):
        self.result = method.spell(method.cursor.result_type)
        self.types = [method.spell(parameter.type) for parameter in method.parameters]
        self.names = [f"a{index}" for index in range(len(self.types))]
        self.declarations = [f"Same<{type_}> {name}" for type_, name in zip(self.types, self.names)]
        self.qualifier = " const" if method.cursor.is_const_method() else ""
        self.template_arguments = ", ".join([self.result, *self.types])


class ClassWriter:
    """Everything for one type, in a namespace of its own in which `T` is the type."""

    def __init__(self, exposure, declared):
        self.exposure = exposure
        self.declared = declared
        self.namespace = "Of_" + identifier(declared.name)
        self.used = []
        self.lines = []
        self.numbers = itertools.count()
        self.overload_tables = {}

    def write(self):
        self.lines += [f"namespace {self.namespace} {{", f"using T = ::{self.declared.name};"]
        settings = [] if self.declared.is_enum else self.write_class()
        if aliases := self.exposure.aliases.get(self.declared.name):
            names = ", ".join(f'"{alias}"' for alias in sorted(aliases))
            self.lines.append(f"const char* const aliases[] = {{{names}}};")
            settings.append("aliases = aliases")
        has_instances = "true" if self.has_instances() else "false"
        self.lines += ["void Register() {", f"  Class& wrapped = Describe<T, {has_instances}>();"]
        self.lines += [f"  wrapped.{setting};" for setting in settings]
        self.lines.append("  RegisterClass(wrapped);")
        return self.lines + ["}", "}"]

    def fresh(self, stem):
        return f"{identifier(stem)}_{next(self.numbers)}"

    def has_instances(self):
        if self.declared.is_enum:
            return False
        members = self.declared.all_members
        return bool(self.declared.bases) or any(not m.static and m.kind != CursorKind.CONSTRUCTOR for m in members)

    def is_object(self):
        return self.exposure.project.derives(self.declared, "Object")

    def write_class(self):
        """Gives the assignments that complete its `Class`."""
        project = self.exposure.project
        bases = [self.exposure.types[name] for name in map(plain_name, self.declared.bases) if name in self.exposure.types]
        bases.sort(key=lambda base: not project.derives(base, "Object"))
        names = [base.name for base in bases]
        if self.is_object() and self.declared.name != "Object" and not (bases and project.derives(bases[0], "Object")):
            names.insert(0, "Object")
        settings = [f"bases = kBases<{', '.join('::' + name for name in names)}>"]

        if entries := self.write_members():
            self.lines += ["Member members[] = {", *(f"  {entry}," for entry in entries), "};"]
            settings.append("members = members")
        if self.declared in self.exposure.lists["Patchable"] and (patches := self.write_patches()):
            self.lines.append(f"Patch* const patches[] = {{{', '.join('&' + patch for patch in patches)}}};")
            settings.append("patches = patches")
        if self.declared in self.exposure.lists["Bound"]:
            self.write_implementation()
            settings.append("implement = [](LuaTable& table) { return Ref<Object>(New<FromTable>(table)); }")
        return settings

    # ----- Wrappers

    def write_members(self):
        members = self.exposure.wrapped_members(self.declared)
        self.used += [member.cursor.type for member in members]
        values = [m for m in members if "property" in m.marks or m.kind in (CursorKind.FIELD_DECL, CursorKind.VAR_DECL)]
        setters = {"set_" + value.name for value in values if value.is_method}
        methods = [m for m in members if m.is_method and m not in values and m.name not in setters]

        entries = [self.write_value(value) for value in values]
        entries += [self.write_method(name, overloads) for name, overloads in group_by_name(methods).items()]
        return entries + self.write_constructors([m for m in members if m.kind == CursorKind.CONSTRUCTOR])

    def write_function(self, stem, body):
        name = self.fresh(stem)
        self.lines += [f"int {name}(lua_State* L) {{", *(f"  {line}" for line in body), "}"]
        return name

    def write_value(self, value):
        """A field or a property."""
        owner = "T::" if value.static else "Self<T>(L)."
        type_ = value.cursor.result_type if value.is_method else value.cursor.type
        read = f"{owner}{value.name}{'()' if value.is_method else ''}"
        getter = self.write_function("get_" + value.name, [f"Push(L, {read});", "return 1;"])

        setter, shape = "nullptr", "nullptr"
        if value.is_method and (method := self.declared.setter_of(value)):
            taken = method.spell(method.parameters[0].type)
            write = f"{owner}{method.name}(Pass<{taken}>(value));"
        elif not value.is_method and self.is_assignable(type_):
            taken = value.spell(type_)
            write = f"{read} = std::move(value);"
        else:
            write = None
        if write:
            setter = self.write_function("set_" + value.name, [f"auto value = Argument<{taken}>(L, 3);", write, "return 0;"])
            shape = f"&kParameterShape<{taken}>"
        kind = "StaticValue" if value.static else "Value"
        return f'{{Member::Kind::{kind}, "{value.name}", {{}}, {getter}, {setter}, {shape}}}'

    @staticmethod
    def is_assignable(type_):
        type_ = type_.get_canonical()
        fixed = type_.is_const_qualified() or type_.kind in (TypeKind.POINTER, TypeKind.CONSTANTARRAY, TypeKind.LVALUEREFERENCE)
        # A view would outlive the string that the script assigned.
        return not fixed and template_of(type_) not in ("Event", "std::basic_string_view")

    def write_method(self, name, overloads):
        table = self.overload_tables[name] = self.write_overloads(name, overloads, alone=len(overloads) == 1)
        if "extension" in overloads[0].marks:
            extended = overloads[0].spell(overloads[0].parameters[0].type)
            return f'{{Member::Kind::Extension, "{name}", {table}, nullptr, nullptr, &kParameterShape<{extended}>}}'
        kind = "Method" if name == overloads[0].name else "Operator"
        return f'{{Member::Kind::{kind}, "{name}", {table}}}'

    def write_constructors(self, constructors):
        declares_none = not any(member.kind == CursorKind.CONSTRUCTOR for member in self.declared.members)
        # A component belongs to a node, which adds it.
        if not self.has_instances() or self.exposure.project.derives(self.declared, "Engine::Component"):
            return []
        if constructors:
            table = self.write_overloads("New", constructors)
        elif declares_none and not self.declared.cursor.is_abstract_record() and not self.is_singleton():
            function = self.write_function("New", ["Construct<T>(L);", "return 1;"])
            table = self.write_table("New", [f"{{{function}, {{}}, 0, 0, false}}"])
        else:
            return []
        return [f'{{Member::Kind::Constructor, "", {table}}}']

    def is_singleton(self):
        return any(member.name == "Instance" and member.static for member in self.declared.all_members)

    def write_table(self, stem, entries):
        table = self.fresh(stem)
        self.lines.append(f"constexpr Overload {table}[] = {{{', '.join(entries)}}};")
        return table

    def write_overloads(self, name, overloads, qualifier="", alone=False):
        return self.write_table(name, [self.write_overload(name, method, qualifier, alone) for method in overloads])

    def write_overload(self, name, method, qualifier, alone=False):
        """With `alone`, the entry also names the function that Lua calls in place of choosing among overloads."""
        takes_self = method.is_method and not method.static
        body = ["T& self = Self<T>(L);"] if takes_self else []
        passed, shapes = [], []
        fewest, most = None, None
        for position, parameter in enumerate(method.parameters):
            type_, index = method.spell(parameter.type), 1 + takes_self + len(shapes)
            if is_out(parameter):
                body.append(f"std::remove_cvref_t<{type_}> a{position}{{}};")
            elif is_var_args(parameter.type):
                body.append(f"auto a{position} = Argument<{type_}>(L, {index});")
                most = "Overload::kAnyNumber"
            else:
                if position >= method.required:
                    fewest = len(shapes) if fewest is None else fewest
                    body.append(f"if (Omitted(L, {index})) {{ {self.call(method, passed, qualifier)} }}")
                body.append(f"auto a{position} = Argument<{type_}>(L, {index});")
                shapes.append(type_)
            passed.append(parameter)

        function = self.write_function(name, [*body, self.call(method, passed, qualifier)])
        counts = f"{len(shapes) if fewest is None else fewest}, {most or len(shapes)}"
        shape = f"{counts}, {'true' if takes_self else 'false'}"
        direct = f", &CallAlone<{function}, {shape}>" if alone else ""
        return f"{{{function}, kParameters<{', '.join(shapes)}>, {shape}{direct}}}"

    @staticmethod
    def call(method, parameters, qualifier):
        """The statements that make the call with the leading `parameters` and return its results."""
        types = [method.spell(parameter.type) for parameter in parameters]
        arguments = [f"Pass<{type_}>(a{position})" for position, type_ in enumerate(types)]
        if method.kind == CursorKind.CONSTRUCTOR:
            statement, count = f"Construct<T>({', '.join(['L', *arguments])});", 1
        else:
            call = f"{'T::' if method.static else 'self.' + qualifier}{method.name}({', '.join(arguments)})"
            gives = method.cursor.result_type.kind != TypeKind.VOID
            statement, count = f"Push(L, {call});" if gives else f"{call};", int(gives)
        extras = [
            f" results += GiveBack<{types[position]}>(L, a{position});"
            for position, parameter in enumerate(parameters)
            if is_writable_reference(parameter.type)
        ]
        return f"{statement} int results = {count};{''.join(extras)} return results;" if extras else f"{statement} return {count};"

    # ----- Thunks

    def can_replace(self, method):
        """Whether a Lua function can stand in for the method."""
        cursor = method.cursor
        if not method.is_method or method.deleted or "native" in method.marks or lua_name(method) != method.name:
            return False
        if cursor.exception_specification_kind == ExceptionSpecificationKind.BASIC_NOEXCEPT:
            return False
        if template_of(referent(cursor.result_type)) == "Event":
            return False
        return not self.exposure.obstacle(method, self.exposure.types)

    def is_patchable(self, method):
        if not self.can_replace(method) or method.cursor.is_pure_virtual_method():
            return False
        if not method.static and not self.is_object():
            return False
        is_accessor = "property" in method.marks or method.name.startswith("set_")
        if method.inline and method.public and not is_accessor:
            self.exposure.complain(self.declared, method, "is inline, so no patch could reach it: define it in the .cpp")
        return not method.inline

    def write_patches(self):
        methods = [member for member in self.declared.members if self.is_patchable(member)]
        self.used += [method.cursor.type for method in methods]
        return [self.write_patch(name, overloads) for name, overloads in group_by_name(methods).items()]

    def write_patch(self, name, overloads):
        reusable = name in self.overload_tables and all(m.public and not m.cursor.is_virtual_method() for m in overloads)
        original = self.overload_tables[name] if reusable else self.write_overloads(name, overloads, "T::")
        patch, sites = self.fresh("patch_" + name), self.fresh("sites")
        self.lines += [f"extern Patch {patch};", f"extern PatchSite {sites}[{len(overloads)}];"]
        entries = [self.write_thunk(method, patch, f"{sites}[{index}]") for index, method in enumerate(overloads)]
        self.lines.append(f"PatchSite {sites}[{len(overloads)}] = {{{', '.join(entries)}}};")
        self.lines.append(f'Patch {patch}({{Member::Kind::Method, "{name}", {original}}}, {sites});')
        return patch

    def write_thunk(self, method, patch, site):
        """A free function with the method's calling convention: the object is its first parameter."""
        signature, thunk = Signature(method), self.fresh("thunk_" + method.name)
        if method.static:
            runner, leading, declarations, owner = "RunStatic", [], signature.declarations, ""
        else:
            runner, leading, declarations, owner = "RunMethod", ["self", "*self"], ["T* self", *signature.declarations], "T::"
        arguments = ", ".join([patch, site, *leading, *signature.names])
        self.lines.append(
            f"Same<{signature.result}> {thunk}({', '.join(declarations)}) "
            f"{{ return {runner}<{signature.template_arguments}>({arguments}); }}"
        )
        pointer = f"Same<{signature.result}> ({owner}*)({', '.join(signature.types)}){signature.qualifier}"
        return f"{{EntryOf<{pointer}, &T::{method.name}>(), (void*){thunk}, {{{hidden_mask(method)}}}}}"

    # ----- Interfaces that a Lua table implements

    def virtual_methods(self, declared):
        """The most derived declaration of each."""
        found = {}
        for base in declared.bases:
            if plain_name(base) != "Object" and (known := self.exposure.project.types.get(plain_name(base))):
                found |= self.virtual_methods(known)
        for member in declared.members:
            if member.is_method and member.cursor.is_virtual_method():
                found[member.cursor.displayname] = member
        return found

    def write_implementation(self):
        bases = "T, Implementation" if self.is_object() else "Object, T, Implementation"
        self.lines += [f"struct FromTable final : {bases} {{", "  explicit FromTable(LuaTable& table) : Implementation(table) {}"]
        for method in self.virtual_methods(self.declared).values():
            if self.can_replace(method):
                self.write_override(method)
            elif method.cursor.is_pure_virtual_method():
                self.exposure.complain(self.declared, method, "cannot be implemented by a Lua table")
        self.lines.append("};")

    def write_override(self, method):
        self.used.append(method.cursor.type)
        signature = Signature(method)
        head = f"Same<{signature.result}> {method.name}({', '.join(signature.declarations)}){signature.qualifier} override"
        if method.name.startswith("set_") and signature.result == "void":
            body = [f'Implementation::Store("{method.name[4:]}", Detail::PackParameter<{signature.types[0]}>(a0));']
        else:
            body = [f"static CallNotes notes{{{hidden_mask(method)}}};", f'const Any entry = Implementation::Find("{method.name}");']
            if not method.cursor.is_pure_virtual_method():
                body.append(f"if (entry.empty()) return T::{method.name}({', '.join(signature.names)});")
            arguments = ", ".join(["entry", "notes", *signature.names])
            body.append(f"return Implementation::Answer<{signature.template_arguments}>({arguments});")
        self.lines += [f"  {head} {{", *(f"    {line}" for line in body), "  }"]
