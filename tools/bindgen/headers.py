"""Reads headers with libclang into the few facts that the writers need."""

import functools
import pathlib
import re

from clang import cindex
from clang.cindex import AccessSpecifier, CursorKind, TypeKind

cindex.Config.set_library_file("libclang-16.so.1")
cindex.conf.lib.clang_Cursor_hasAttrs.argtypes = [cindex.Cursor]
cindex.conf.lib.clang_Cursor_isFunctionInlined.argtypes = [cindex.Cursor]

RECORDS = (CursorKind.CLASS_DECL, CursorKind.STRUCT_DECL)
CLANG_BUILTINS = "/usr/lib/llvm-16/lib/clang/16/include"
TEMPLATE_PARAMETER = re.compile(r"type-parameter-0-(\d+)")
DEFINITION = re.compile(r"^(?:class|struct|enum class|enum) (?:NATIVE |FLAGS )?(\w+)(?![\w;]| *: *\w+;)", re.M)


class BindError(Exception):
    """Formatted like a compiler's error, so that editors can jump to it."""

    @classmethod
    def at(cls, cursor, message):
        return cls(f"{cursor.location.file}:{cursor.location.line}: error: {message}")


def identifier(text):
    return re.sub(r"\W", "_", str(text))


def marks_of(cursor):
    if not cindex.conf.lib.clang_Cursor_hasAttrs(cursor):
        return frozenset()
    return frozenset(child.spelling for child in cursor.get_children() if child.kind == CursorKind.ANNOTATE_ATTR)


class Member:
    """A constructor, method, field or static variable."""

    def __init__(self, cursor, template_arguments=()):
        self.cursor = cursor
        self.template_arguments = template_arguments
        self.kind = cursor.kind
        self.name = cursor.spelling
        self.marks = marks_of(cursor)
        self.public = cursor.access_specifier == AccessSpecifier.PUBLIC
        self.is_method = self.kind == CursorKind.CXX_METHOD
        self.static = self.kind == CursorKind.VAR_DECL or (self.is_method and cursor.is_static_method())
        self.deleted = cursor.availability == cindex.AvailabilityKind.NOT_AVAILABLE

    @property
    def visible(self):
        return self.public and not self.deleted and "native" not in self.marks

    @property
    def inline(self):
        return bool(cindex.conf.lib.clang_Cursor_isFunctionInlined(self.cursor))

    def spell(self, type_):
        """One of its types, as it is written from outside."""
        text = TEMPLATE_PARAMETER.sub(lambda m: self.template_arguments[int(m[1])].spelling, type_.get_canonical().spelling)
        return text.replace("18446744073709551615", "std::dynamic_extent")

    @functools.cached_property
    def parameters(self):
        return [child for child in self.cursor.get_children() if child.kind == CursorKind.PARM_DECL]

    @functools.cached_property
    def required(self):
        """How many parameters have no default."""
        return next((i for i, parameter in enumerate(self.parameters) if _has_default(parameter)), len(self.parameters))


def _has_default(parameter):
    """The expression of a default comes after the name; those inside the type come before it."""
    return any(c.kind.is_expression() and c.extent.end.offset > parameter.location.offset for c in parameter.get_children())


class Declared:
    """A class, struct or enumeration."""

    MEMBERS = (CursorKind.CONSTRUCTOR, CursorKind.CXX_METHOD, CursorKind.FIELD_DECL, CursorKind.VAR_DECL)

    def __init__(self, cursor, header):
        self.cursor = cursor
        self.header = header
        self.name = cursor.type.get_canonical().spelling
        self.is_enum = cursor.kind == CursorKind.ENUM_DECL
        self.marks = marks_of(cursor)

    @functools.cached_property
    def children(self):
        return list(self.cursor.get_children())

    @functools.cached_property
    def members(self):
        return [Member(child) for child in self.children if child.kind in self.MEMBERS]

    @functools.cached_property
    def _inheritance(self):
        bases, members = [], []
        _inherit(self.cursor, [], bases, members)
        return bases, members

    @property
    def bases(self):
        """The types of its public bases. An instance of a template is looked through: its bases count instead."""
        return self._inheritance[0]

    @property
    def all_members(self):
        """Its own members, and those of the templates that it derives from."""
        own = {member.name for member in self.members}
        return self.members + [member for member in self._inheritance[1] if member.name not in own]

    @property
    def enumerators(self):
        return [child.spelling for child in self.children if child.kind == CursorKind.ENUM_CONSTANT_DECL]

    @property
    def default_constructible(self):
        constructors = [member for member in self.members if member.kind == CursorKind.CONSTRUCTOR]
        return not constructors or any(c.public and not c.deleted and c.required == 0 for c in constructors)

    def setter_of(self, getter):
        setters = [member for member in self.all_members if member.name == "set_" + getter.name and member.visible]
        if len(setters) > 1:
            raise BindError.at(setters[1].cursor, f"the property {getter.name} has more than one setter")
        return setters[0] if setters else None


def template_arguments(type_):
    return [type_.get_template_argument_type(index) for index in range(max(type_.get_num_template_arguments(), 0))]


def _inherit(cursor, arguments, bases, members):
    """libclang shows no children of a template's instance, so the template is read and `arguments` are put in."""

    def resolve(type_):
        parameter = TEMPLATE_PARAMETER.fullmatch(type_.get_canonical().spelling)
        return arguments[int(parameter[1])] if parameter else type_.get_canonical()

    for child in cursor.get_children():
        if child.kind == CursorKind.CXX_BASE_SPECIFIER and child.access_specifier == AccessSpecifier.PUBLIC:
            base = resolve(child.type)
            if "<" not in base.spelling:
                bases.append(base)
            else:
                declaration = base.get_declaration()
                template = cindex.conf.lib.clang_getSpecializedCursorTemplate(declaration) or declaration
                _inherit(template.get_definition(), [resolve(a) for a in template_arguments(base)], bases, members)
        elif arguments and child.kind in Declared.MEMBERS and child.kind != CursorKind.CONSTRUCTOR:
            members.append(Member(child, arguments))


def named_types(type_):
    """The classes and enumerations that a type is made of: through references, pointers, templates and signatures."""
    type_ = type_.get_canonical()
    if type_.kind in (TypeKind.POINTER, TypeKind.LVALUEREFERENCE, TypeKind.RVALUEREFERENCE):
        yield from named_types(type_.get_pointee())
    elif type_.kind == TypeKind.FUNCTIONPROTO:
        for part in (type_.get_result(), *type_.argument_types()):
            yield from named_types(part)
    elif type_.kind in (TypeKind.RECORD, TypeKind.ENUM):
        yield type_
        if not plain_name(type_).startswith("std::basic_string"):
            for argument in template_arguments(type_):
                yield from named_types(argument)


def plain_name(type_):
    return type_.get_canonical().spelling.removeprefix("const ")


class Project:
    """The given headers, parsed as one translation unit."""

    def __init__(self, root, headers, defines):
        self.root = root
        self.headers = [header.resolve() for header in headers]
        self.unit = self._parse(defines)
        self.types = {}
        self.aliases = []
        self._derivations = {}
        self._type_headers = {}
        self._wanted = {str(header): header for header in self.headers}
        self._collect(self.unit.cursor)

    def _parse(self, defines):
        source = "".join(f'#include "{header}"\n' for header in self.headers)
        arguments = ["-xc++", "-std=c++20", "-w", "-isystem", CLANG_BUILTINS]
        arguments += [f"-I{self.root / folder}" for folder in ("src", "tests")]
        arguments += [f"-D{name}" for name in ("WAYFARER_BINDGEN", *defines)]
        unit = cindex.Index.create().parse(
            "all.cpp", arguments, [("all.cpp", source)], cindex.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES
        )
        errors = [d.format() for d in unit.diagnostics if d.severity >= cindex.Diagnostic.Error]
        if errors:
            raise BindError("\n".join(errors))
        return unit

    def _collect(self, scope, header=None):
        for cursor in scope.get_children():
            kind = cursor.kind
            if kind not in (*RECORDS, CursorKind.ENUM_DECL, CursorKind.NAMESPACE, CursorKind.TYPE_ALIAS_DECL):
                continue
            own_header = header or self._wanted.get(cursor.location.file.name)
            if not own_header:
                continue
            if kind == CursorKind.NAMESPACE:
                if cursor.spelling not in ("Detail", "std"):
                    self._collect(cursor, own_header)
            elif kind == CursorKind.TYPE_ALIAS_DECL:
                self.aliases.append(cursor)
            elif cursor.is_definition() and not cursor.is_anonymous() and "<" not in cursor.type.spelling:
                declared = self.types[cursor.type.get_canonical().spelling] = Declared(cursor, own_header)
                if not declared.is_enum:
                    self._collect(cursor, own_header)

    def derives(self, declared, ancestor):
        """Whether the class is, or derives from, the one of that name."""

        def reaches(cursor):
            bases = []
            _inherit(cursor, [], bases, [])
            return any(plain_name(base) == ancestor or reaches(base.get_declaration()) for base in bases)

        key = (declared.name, ancestor)
        if key not in self._derivations:
            self._derivations[key] = declared.name == ancestor or reaches(declared.cursor)
        return self._derivations[key]

    def relative(self, path):
        return path.relative_to(self.root.resolve())

    def include_line(self, header):
        """Headers are included from their top folder: src/ or tests/."""
        return f'#include "{pathlib.Path(*self.relative(header).parts[1:])}"'

    @functools.cached_property
    def _defining_headers(self):
        found = {}
        for header in sorted((self.root.resolve() / "src").rglob("*.h")):
            for name in DEFINITION.findall(header.read_text()):
                found.setdefault(name, []).append(header)
        return found

    def headers_for(self, types):
        """The project's headers that define what these types are made of. Headers often only declare them."""
        found = set()
        for type_ in types:
            found |= self._headers_of(type_)
        return found

    def _headers_of(self, type_):
        # Most types are used by many headers; walking each once keeps a rebuild quick.
        key = type_.get_canonical().spelling
        if key not in self._type_headers:
            found = set()
            for named in named_types(type_):
                declaration = named.get_declaration()
                if definition := declaration.get_definition():
                    found.add(self._resolved(definition.location.file.name))
                elif "<" not in named.spelling:
                    found.update(self._defining_headers.get(declaration.spelling, ()))
                elif declaration.spelling == "Dictionary":
                    found.update(self._defining_headers["Dictionary"])
            root = self._resolved(str(self.root))
            self._type_headers[key] = {header for header in found if header.is_relative_to(root)}
        return self._type_headers[key]

    @functools.lru_cache(maxsize=None)
    def _resolved(self, file_name):
        return pathlib.Path(file_name).resolve()
