#pragma once

// Marks that tools/bindgen reads. The compiler sees nothing.

#ifdef WAYFARER_BINDGEN
#define WAYFARER_MARK(name) __attribute__((annotate(name)))
#else
#define WAYFARER_MARK(name)
#endif

/// On a getter `T name() const`, static or not: scripts and type information see a property `name`. It is writable when
/// the class also has `set_name`.
#define PROPERTY WAYFARER_MARK("property")

/// On a field: scene files set it and clones copy it. Its stored name is the field's own, less a leading "m_" when the
/// field is not public.
#define STORED WAYFARER_MARK("stored")

/// On a public member or a type (`class NATIVE Name`) that is for C++ only: the generator passes over it.
#define NATIVE WAYFARER_MARK("native")

/// On a reference parameter that is only written: scripts leave it out and get it as an extra result. A plain `T&` of a
/// value type is in-out: scripts pass it and get it back.
#define OUT WAYFARER_MARK("out")

/// On a static method: scripts may also call it as a method of its first parameter's type.
#define EXTENSION WAYFARER_MARK("extension")

/// On an enumeration (`enum class FLAGS Name`): scripts may pass any combination of its values.
#define FLAGS WAYFARER_MARK("flags")
