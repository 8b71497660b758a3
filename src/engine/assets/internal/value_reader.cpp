/*
 * Turns JSON into engine values by following the type information. `Read` picks a path by the kind
 * of shape, and lists, maps, structs and records lead back into it through their elements and
 * fields. Compact forms and assets in place are tried before the general field-by-field reading.
 * Strings that stand for objects go to the linker when they start with "@"; the rest that name no
 * asset in place are looked up in the tree below `m_root`. `Set` adds the field's name to whatever
 * is thrown, so an error deep inside spells out its path.
 */
#include "engine/assets/internal/value_reader.h"

#include "base/dictionary.h"
#include "engine/assets/internal/short_forms.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

int LayerNamed(const Json& json) {
  const int layer = json.is_number_integer() ? json.get<int>() : Layers::Find(json.get<std::string>());
  // The check covers numbers and looked-up names alike, so `MaskOf` gets only layers in range.
  if (layer < 0 || layer >= Layers::Count) throw FormatError("there is no layer {}", json.dump());
  return layer;
}

Any ReadPlain(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  // Must come before `is_number`, which is true for whole numbers as well: 3 stays an integer, 3.0
  // becomes a double.
  if (json.is_number_integer()) return json.get<int64_t>();
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) return json.get<std::string>();
  throw FormatError("expected a flag, a number or a text, got {}", json.type_name());
}

/// A name is a layer, and a list of layers is their mask.
Any ReadInteger(const Json& json) {
  if (json.is_string()) return LayerNamed(json);
  if (!json.is_array()) return ReadPlain(json);
  int mask = 0;
  for (const Json& layer : json) mask |= Layers::MaskOf(LayerNamed(layer));
  return mask;
}

// A list is the union of its flags, and an empty list is 0. A number is taken as it is, without a
// check that the type has such a value.
int64_t ReadEnumeration(const Json& json, const Type& type) {
  if (json.is_array()) {
    int64_t flags = 0;
    for (const Json& flag : json) flags |= ReadEnumeration(flag, type);
    return flags;
  }
  if (!json.is_string()) return ReadPlain(json).integer();
  const std::optional<int64_t> value = type.ValueOf(json.get<std::string>(), true);
  if (!value) throw FormatError("{} is no {}", json.dump(), type.shortName());
  return *value;
}

}  // namespace

const Type& TypeNamed(const std::string& name) {
  // The name as written wins; only when it is unknown is "Node" tried as "Engine.Node".
  Ref<const Type> type = Type::Find(name);
  if (!type) type = Type::Find("Engine." + name);
  if (!type) throw FormatError("there is no class \"{}\"", name);
  return *type;
}

Node& NodeNamed(Node& root, std::string_view path) {
  // The path is tried first, so a node it reaches wins over one of the same name elsewhere in the
  // tree.
  Ref<Node> node = path == "." ? &root : root.FindChild(path);
  if (!node) node = root.FindInTree(path);
  if (!node) throw FormatError("there is no node \"{}\"", path);
  return *node;
}

Any ValueReader::Read(const Json& json, const Shape& shape) const {
  if (json.is_null() && shape.nullable) return {};
  switch (shape.kind) {
    case Shape::Kind::Integer:
      return ReadInteger(json);
    case Shape::Kind::Enumeration:
      return ReadEnumeration(json, shape.type());
    case Shape::Kind::Value:
      return ReadStruct(json, shape.type(), nullptr);
    case Shape::Kind::Object:
      return ReadObject(json, shape.type());
    case Shape::Kind::Sequence: {
      const auto list = New<List<Any>>();
      // `get_ref` throws unless this is an array. Looping over the JSON value itself would also
      // accept an object or a single number.
      for (const Json& item : json.get_ref<const Json::array_t&>()) list->Add(Read(item, *shape.element));
      return list;
    }
    case Shape::Kind::Map: {
      const auto map = New<Dictionary<std::string, Any>>();
      for (const auto& [key, item] : json.get_ref<const Json::object_t&>())
        map->SetItem(key, Read(item, *shape.element));
      return map;
    }
    default:
      return ReadPlain(json);
  }
}

void ValueReader::Fill(Object& object, const Type& type, const Json& fields) const {
  // `Json` keeps objects in a sorted map, so members are set in alphabetical order, not in the
  // order of the file. Setters must not count on the latter.
  for (const auto& [name, value] : fields.get_ref<const Json::object_t&>()) {
    if (name != "class") Set(object, type, name, value);
  }
}

void ValueReader::Set(Object& object, const Type& type, const std::string& name, const Json& value) const {
  // A stored field wins over a property of the same name. The "m_" field is tried only when a
  // property without a setter was found, so a wholly unknown name ends in the error.
  const Type::Member* member = type.FindStored(name);
  if (!member) member = type.FindProperty(name);
  // A property that scripts may only read, over a field that the template sets: the key names the field.
  if (member && !member->set) member = type.FindStored("m_" + name);
  if (!member || !member->set) throw FormatError("{} has no field \"{}\"", type.shortName(), name);
  InContext(name, [&] {
    const Shape& shape = *member->shape;
    // A record that is given in part keeps the rest of its present value.
    const bool isRecord = shape.kind == Shape::Kind::Value && value.is_object();
    // The setter runs once, with the whole record. A value that is not an object goes through
    // `Read` instead and starts from a new box.
    member->set(object, isRecord ? ReadStruct(value, shape.type(), member->get(object).object()) : Read(value, shape));
  });
}

Any ValueReader::ReadStruct(const Json& json, const Type& type, Ref<Object> box) const {
  if (std::optional<Any> value = ReadShortForm(json, type)) return *value;
  // Fields that the JSON leaves out keep what `Create` gave them, unless the caller passed a
  // present value as `box`.
  if (!box) box = type.Create();
  if (!box) throw FormatError("a {} cannot be read from a file", type.shortName());
  if (json.is_object()) {
    Fill(*box, type, json);
    return box;
  }

  // A list gives the fields in order, and one number gives them all.
  const std::vector<const Type::Member*>& fields = type.StoredFields();
  // For a type with three fields, 2 sets all three, [1, 2] sets the first two, and a list of four
  // is refused.
  if (!json.is_number() && !(json.is_array() && json.size() <= fields.size())) {
    throw FormatError("{} is no {}", json.dump(), type.shortName());
  }
  for (size_t i = 0; i < (json.is_array() ? json.size() : fields.size()); ++i) {
    fields[i]->set(*box, Read(json.is_array() ? json[i] : json, *fields[i]->shape));
  }
  return box;
}

Any ValueReader::ReadObject(const Json& json, const Type& type) const {
  // This must precede the assets in place, which would take any string for a shader as a shader's
  // name.
  if (json.is_string() && json.get_ref<const std::string&>().starts_with('@')) {
    return m_linker.Resolve(json.get<std::string>(), type);
  }
  if (std::optional<Any> asset = ReadAssetInPlace(json, type, m_linker)) return *asset;
  if (json.is_string()) return FindInTree(json.get<std::string>(), type);

  const Type& recordType = json.contains("class") ? TypeNamed(json.at("class")) : type;
  // Engine objects are not made here; they can only be referred to. Other records are filled by
  // their own type, so a "class" may bring fields that `type` lacks.
  const Ref<Object> record = recordType.DerivesFrom(TypeOf<EngineObject>()) ? nullptr : recordType.Create();
  if (!record) throw FormatError("expected a reference to a {}", type.shortName());
  Fill(*record, json);
  return record;
}

/// "path" or "path#Class".
Ref<Object> ValueReader::FindInTree(std::string_view text, const Type& type) const {
  if (!m_root || type.DerivesFrom(TypeOf<Asset>())) throw FormatError("a reference to a file starts with \"@\"");
  // Without "#", `hash` is `npos` and `substr` takes the whole text. "Door/Lamp#Light" finds the
  // node "Door/Lamp" and asks it for a `Light`.
  const size_t hash = text.find('#');
  Node& node = NodeNamed(*m_root, text.substr(0, hash));
  const Type& wanted = hash == text.npos ? type : TypeNamed(std::string(text.substr(hash + 1)));
  // The node itself comes first: when `wanted` also fits a node, its components are not looked at.
  if (wanted.IsInstance(node)) return &node;
  Ref<Component> component = node.GetComponent(wanted);
  if (!component) throw FormatError("\"{}\" has no {}", node.name(), wanted.shortName());
  return component;
}

}  // namespace Engine
