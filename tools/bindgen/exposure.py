"""Decides what scripts see: the listed types, what their members reach, and whether each signature can cross to Lua."""

from clang.cindex import CursorKind, TypeKind

from headers import RECORDS, TEMPLATE_PARAMETER, BindError, marks_of, named_types, plain_name, template_arguments

SCALARS = {
    getattr(TypeKind, name)
    for name in "BOOL CHAR_S CHAR_U SCHAR UCHAR CHAR16 CHAR32 SHORT USHORT INT UINT LONG ULONG LONGLONG ULONGLONG FLOAT DOUBLE".split()
}
TEXTS = {"std::basic_string<char>", "std::basic_string_view<char>"}
LUA_VALUES = {"LuaTable", "LuaFunction"}
OPERATORS = {"+": "__add", "-": "__sub", "*": "__mul", "/": "__div", "%": "__mod", "==": "__eq", "<": "__lt", "<=": "__le"}


def lua_name(member):
    """None for an operator that Lua has no counterpart of."""
    symbol = member.name.removeprefix("operator").strip()
    if symbol == member.name or symbol[:1].isalnum() or symbol.startswith("_"):
        return member.name
    return "__unm" if symbol == "-" and not member.parameters else OPERATORS.get(symbol)


def is_var_args(type_):
    return plain_name(referent(type_)).startswith("std::span<const Any")


def referent(type_):
    type_ = type_.get_canonical()
    return type_.get_pointee() if type_.kind in (TypeKind.LVALUEREFERENCE, TypeKind.RVALUEREFERENCE) else type_


def template_of(type_):
    return plain_name(type_).partition("<")[0]


class Exposure:
    def __init__(self, project):
        self.project = project
        self.lists = {"Exposed": [], "Bound": [], "Patchable": []}
        for alias in project.aliases:
            listed = alias.underlying_typedef_type.get_canonical()
            namespace, _, role = template_of(listed).partition("::")
            if namespace == "LuaGenConfig":
                self.lists[role] += [self._listed(alias, type_) for type_ in template_arguments(listed)]

        self.types = {}
        self.problems = []
        for declared in (declared for listed in self.lists.values() for declared in listed):
            self._expose(declared)
        self.aliases = self._member_aliases()

    def _listed(self, alias, type_):
        declared = self.project.types.get(plain_name(type_))
        if not declared or "native" in declared.marks:
            raise BindError.at(alias, f"{plain_name(type_)} is listed, but no public header defines it for scripts")
        return declared

    def _expose(self, declared):
        if declared.name in self.types or "native" in declared.marks:
            return
        self.types[declared.name] = declared
        if declared.is_enum:
            return
        reached = list(declared.bases)
        reached += [child.type for child in declared.children if child.kind == CursorKind.ENUM_DECL and is_public(child)]
        for member in self.wrapped_members(declared):
            if reason := self.obstacle(member):
                self.complain(declared, member, f"cannot be wrapped for Lua: {reason}")
            reached += [member.cursor.type, *member.template_arguments]
        for type_ in (part for whole in reached for part in named_types(whole)):
            if other := self.project.types.get(plain_name(type_)):
                self._expose(other)

    def _member_aliases(self):
        """The further dotted names of the types nested in a class: another exposed class that shares one through a
        public alias names it in its own table too, as `using Axis = MList::Axis;` inside `MMenu` gives `MMenu.Axis`."""
        aliases = {}
        for owner in list(self.types.values()):
            if owner.is_enum:
                continue
            for child in owner.children:
                if child.kind != CursorKind.TYPE_ALIAS_DECL or not is_public(child):
                    continue
                target = self.types.get(plain_name(child.underlying_typedef_type))
                path = f"{owner.name}::{child.spelling}"
                if target and target.cursor.semantic_parent.kind in RECORDS and target.name != path:
                    aliases.setdefault(target.name, []).append(path.replace("::", "."))
        return aliases

    def complain(self, declared, member, text):
        """Problems are gathered, so that one run shows them all."""
        self.problems.append(str(BindError.at(member.cursor, f"{declared.name}::{member.name} {text}")))

    def check(self):
        if self.problems:
            raise BindError("\n".join(self.problems))

    @staticmethod
    def wrapped_members(declared):
        def wanted(member):
            if member.kind == CursorKind.CONSTRUCTOR:
                cursor = member.cursor
                return not (cursor.is_copy_constructor() or cursor.is_move_constructor() or declared.cursor.is_abstract_record())
            return lua_name(member) is not None

        return [member for member in declared.all_members if member.visible and wanted(member)]

    def obstacle(self, member, known=None):
        """Why the member cannot cross to Lua, or None. `known` limits the classes that it may mention."""
        check = TypeCheck(self.project, known or self.project.types)
        if member.kind in (CursorKind.FIELD_DECL, CursorKind.VAR_DECL):
            return check.field(member.cursor.type)
        types = [parameter.type for parameter in member.parameters]
        if types and is_var_args(types[-1]):
            types.pop()
        return check.signature(member.cursor.result_type, types)


def is_public(cursor):
    return cursor.access_specifier.name == "PUBLIC" and "native" not in marks_of(cursor)


class TypeCheck:
    """Each method gives the reason why a type cannot cross, or None."""

    def __init__(self, project, known):
        self.project = project
        self.known = known

    def signature(self, result, parameters):
        return next(filter(None, [self.result(result), *map(self.parameter, parameters)]), None)

    def field(self, type_):
        type_ = type_.get_canonical()
        is_literal = type_.kind == TypeKind.CONSTANTARRAY and type_.element_type.kind == TypeKind.CHAR_S
        return None if is_literal else self.result(type_)

    def result(self, type_):
        type_ = type_.get_canonical()
        if type_.kind == TypeKind.VOID:
            return None
        if type_.kind == TypeKind.POINTER:
            pointee = type_.get_pointee()
            return None if pointee.kind == TypeKind.CHAR_S else self.object(pointee)
        if template_of(referent(type_)) == "Event":
            return self.callback(referent(type_))
        return self.parameter(type_)

    def parameter(self, type_):
        type_ = type_.get_canonical()
        if type_.kind == TypeKind.LVALUEREFERENCE and not self.object(type_.get_pointee()):
            return None
        return self.value(referent(type_))

    def callback(self, type_):
        function = template_arguments(type_)[0].get_canonical()
        return self.signature(function.get_result(), list(function.argument_types()))

    def object(self, type_):
        name = plain_name(type_)
        if name in LUA_VALUES or TEMPLATE_PARAMETER.search(name):
            return None
        if template_of(type_) in ("List", "Dictionary"):
            return next(filter(None, map(self.value, template_arguments(type_.get_canonical()))), None)
        declared = self.known.get(name)
        if declared and "native" not in declared.marks and self.is_polymorphic(declared):
            return None
        return f"{name} is no class that scripts can hold (one derived from Object, in a public header, not NATIVE)"

    def value(self, type_):
        type_ = type_.get_canonical()
        name, template = plain_name(type_), template_of(type_)
        if type_.kind in SCALARS or name in TEXTS or name == "Any" or TEMPLATE_PARAMETER.search(name):
            return None
        if template in ("std::optional", "std::vector", "std::array"):
            return self.value(template_arguments(type_)[0])
        if template in ("Ref", "Weak", "Lease"):
            return self.object(template_arguments(type_)[0])
        if template == "Delegate":
            return self.callback(type_)
        declared = self.known.get(name)
        if declared and "native" not in declared.marks and not self.is_polymorphic(declared):
            return None
        return f"{type_.spelling} has no Lua form"

    def is_polymorphic(self, declared):
        if declared.is_enum:
            return False
        if any(c.kind in (CursorKind.CXX_METHOD, CursorKind.DESTRUCTOR) and c.is_virtual_method() for c in declared.children):
            return True
        bases = (self.project.types.get(plain_name(base)) for base in declared.bases)
        return any(base and self.is_polymorphic(base) for base in bases)
