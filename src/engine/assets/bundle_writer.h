#pragma once

#include <map>

#include "base/list.h"

namespace Engine {

struct NATIVE PackedBundle {
  std::string name;
  Bytes bytes;
  /// The other bundles that it refers to, in order of name.
  std::vector<std::string> dependencies;
};

/// Makes bundles. The same files give the same bytes. It needs no running engine.
class NATIVE BundleWriter {
 public:
  /// The name that references and the manifest know the bundle by, such as "models/knight.ab".
  explicit BundleWriter(std::string name) : m_name(std::move(name)) {}

  /// `path` is relative, with "/" between folders. A second file of one path replaces the first.
  BundleWriter& Add(std::string_view path, Bytes bytes);
  BundleWriter& Add(std::string_view path, std::string_view text);
  /// Every file below a folder but the hidden ones. Throws `IoError`.
  BundleWriter& AddFolder(const std::string& folder);

  /// The main object is that of the file named like the bundle ("knight.glb"), and among several such, or none, that of
  /// the most complete kind: a scene, then a template, then a model.
  ///
  /// Throws `FormatError`, with the file's name, for a source that does not decode or that refers to a file that the
  /// bundle lacks. Field names and the references into other bundles are checked only when it is loaded.
  PackedBundle Pack() const;

  /// The bundle that holds the `AssetBundleManifest` of a group. Only names and dependencies are read.
  static PackedBundle PackManifest(std::string name, std::span<const PackedBundle> bundles);

 private:
  std::string m_name;
  std::map<std::string, Bytes> m_files;
};

}  // namespace Engine
