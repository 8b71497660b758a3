#pragma once

#include "engine/scene/engine_object.h"

namespace Engine {

/// Shared data: a texture, a mesh, a material, a clip. Clones share their assets. An asset is freed with its last
/// reference, or emptied earlier by destroying it. It may be made and filled on a worker.
class Asset : public EngineObject {
 public:
  ~Asset() override;

  PROPERTY const std::string& name() const { return m_name; }
  void set_name(std::string_view name) { m_name.assign(name); }  // reuses the text's storage

  /// The memory that its data takes.
  PROPERTY virtual int64_t byteSize() const { return 0; }

  /// Every asset of a type that exists and is not destroyed, oldest first.
  static std::vector<Ref<Asset>> FindAll(const Type& type);

  /// Lets `FindAll` see an asset that a worker made, now that the worker is done with it.
  NATIVE void Publish();

 protected:
  Asset();

 private:
  /// Override it to free the data of a destroyed asset that is still referred to.
  void Dismantle() override {}

  std::string m_name;
};

}  // namespace Engine
