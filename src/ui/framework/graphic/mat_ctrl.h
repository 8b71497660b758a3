#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/material/material.h"

namespace UI::UICtrl {

/// A static material and the number of its users.
class StaticMatCounter final : public Object {
 public:
  Ref<Engine::Material> Mat;
  int Count = 0;
};

/// Shares the materials of UI graphics, so that graphics that draw alike batch: materials grouped under a flag and
/// numbered by an id, counted materials by shader name, and shaders found by name. A material is only ever made from a
/// shader that exists; asking for one without it logs an error and gives none.
class MatCtrl : public Object {
 public:
  /// None for an empty flag or an unknown group or id.
  virtual Ref<Engine::Material> GetMaterial(const std::string& flag, int matID);
  /// The one stored under the flag and id, else a new one of the shader, named with a running number, which is stored.
  virtual Ref<Engine::Material> AddMaterial(const std::string& flag, int matID, const Ref<Engine::Shader>& shader);
  /// One more user of the shader's shared material, which is made for the first.
  virtual Ref<Engine::Material> GetStaticMaterial(const std::string& shaderName);
  /// One user less; the last one destroys the material.
  virtual void RemoveStaticMaterial(const std::string& shaderName);
  /// Forgets a whole group, without destroying its materials.
  virtual void RemoveMaterial(const std::string& flag);
  /// Cached once found; an unknown name is asked again next time.
  virtual Ref<Engine::Shader> GetShaderByName(const std::string& shaderName);
  /// Forgets every material and shader, which are of the engine that quits, and starts counting materials again.
  NATIVE void EndRun();

  /// The number of materials that `AddMaterial` has made.
  PROPERTY int matNum() const { return s_matNum; }
  /// The users of a shader's static material; 0 when it has none.
  int StaticMaterialCount(const std::string& shaderName) const;

  /// The colour effects' group, and the shaders of the graphics' colour types.
  std::string MaterialCommonFlag = "sysCommon";
  std::string ShaderName_UIEft = "UI/UiEft";
  std::string ShaderName_Mask = "UI/Default";
  std::string ShaderName_Rtt_Mask = "UI/Default_RTT";
  /// A group offered to scripts.
  std::string CustomMatFlag = "customMat";

 private:
  std::unordered_map<std::string, std::unordered_map<int, Ref<Engine::Material>>> s_materialDic;
  int s_matNum = 0;
  std::unordered_map<std::string, Ref<Engine::Shader>> shaders;
  std::unordered_map<std::string, Ref<StaticMatCounter>> staticMatCounters;
};

}  // namespace UI::UICtrl
