/*
 * Checks the two ways the controller hands out materials. Those added under a flag and an id are
 * stored until their flag is removed, and the controller then forgets them without destroying
 * them. Static ones are shared by shader name and counted, and the last removal destroys them.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"
#include "ui/framework/graphic/mat_ctrl.h"

namespace {

using Engine::Material;
using UI::UICtrl::MatCtrl;

class UiMaterials : public testing::Test, public TestEngine {
 protected:
  // Each test gets its own controller, so the numbers in names and the counts start from zero.
  const Ref<MatCtrl> mats = New<MatCtrl>();
};

TEST_F(UiMaterials, AGroupAndIdHaveOneMaterialAndAnEmptyFlagNone) {
  const Ref<Engine::Shader> shader = mats->GetShaderByName(mats->ShaderName_Mask);
  ASSERT_TRUE(shader);
  const Ref<Material> first = mats->AddMaterial(mats->MaterialCommonFlag, 2, shader);
  // The name is the shader's name with a running number, which goes on to 1 for the next new
  // material.
  EXPECT_EQ(first->name(), "UI/Default(0)");
  EXPECT_EQ(mats->AddMaterial(mats->MaterialCommonFlag, 2, nullptr), first) << "the shader is not asked for again";
  EXPECT_EQ(mats->GetMaterial(mats->MaterialCommonFlag, 2), first);
  EXPECT_EQ(mats->matNum(), 1);
  EXPECT_EQ(mats->AddMaterial(mats->MaterialCommonFlag, 3, shader)->name(), "UI/Default(1)");
  EXPECT_EQ(mats->AddMaterial("", 2, shader), nullptr);
  EXPECT_EQ(mats->GetMaterial("", 2), nullptr);
  EXPECT_EQ(mats->GetMaterial(mats->MaterialCommonFlag, 4), nullptr);

  // Takes the flag alone, without an id.
  mats->RemoveMaterial(mats->MaterialCommonFlag);
  EXPECT_EQ(mats->GetMaterial(mats->MaterialCommonFlag, 2), nullptr);
  EXPECT_TRUE(first) << "forgotten, not destroyed";
}

TEST_F(UiMaterials, NoMaterialIsMadeFromNothing) {
  EXPECT_EQ(mats->AddMaterial("customMat", 1, nullptr), nullptr);
  EXPECT_EQ(mats->GetMaterial("customMat", 1), nullptr) << "nothing stored";
  EXPECT_EQ(mats->GetStaticMaterial("UI/NoSuchShader"), nullptr);
  EXPECT_EQ(mats->StaticMaterialCount("UI/NoSuchShader"), 0);
  EXPECT_EQ(mats->GetShaderByName("UI/NoSuchShader"), nullptr);
  EXPECT_EQ(mats->GetShaderByName(""), nullptr);
  EXPECT_EQ(mats->matNum(), 0);
  EXPECT_EQ(log.Count("needs a shader"), 1);
  // The missing shader is asked for through two different calls, yet it is reported once.
  EXPECT_EQ(log.Count("UI/NoSuchShader"), 1);
  log.Clear();
}

TEST_F(UiMaterials, AStaticMaterialLivesWhileItHasUsers) {
  const Ref<Material> shared = mats->GetStaticMaterial("UI/Default");
  ASSERT_TRUE(shared);
  // Asking again adds a second user, so the first removal leaves one and the material lives on.
  EXPECT_EQ(mats->GetStaticMaterial("UI/Default"), shared);
  mats->RemoveStaticMaterial("UI/Default");
  EXPECT_TRUE(shared);
  mats->RemoveStaticMaterial("UI/Default");
  // The reference is still held here but reads as null once its object is destroyed.
  EXPECT_FALSE(shared) << "destroyed with its last user";
  const Ref<Material> fresh = mats->GetStaticMaterial("UI/Default");
  EXPECT_TRUE(fresh);
  EXPECT_NE(fresh, shared);
  mats->RemoveStaticMaterial("UI/Unknown");
  // Removing an unknown name leaves the other counts alone.
  EXPECT_EQ(mats->StaticMaterialCount("UI/Default"), 1);
}

}  // namespace
