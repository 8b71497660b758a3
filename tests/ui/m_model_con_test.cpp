/*
 * Tests a model view, a widget that shows what a render camera draws into a temporary texture, and
 * the camera widget that wraps an engine camera. A view finds the camera below its node when it is
 * added, borrows a texture sized to its rectangle and makes it the camera's target. The tests then
 * follow that texture through resize, disposal, destruction and cloning, asking the pool for it
 * again to see that it came back. The last test covers where a model is placed under the camera.
 */
#include "ui/widgets/camera/m_model_con.h"

#include <gtest/gtest.h>

#include "engine/controls/graphics/image.h"
#include "engine/render/texture/render_texture.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/camera/m_camera.h"

namespace {

using UI::MUI::MCamera;
using UI::MUI::MModelCon;

// An error logged during a test fails it here, even if its own expectations held.
struct ModelViews : testing::Test, TestCanvas {
  ModelViews() { IU::InstMgrs(); }
  ~ModelViews() override { EXPECT_EQ(log.Errors(), ""); }

  /// A camera widget on a new node, under `parent` or at the root of the scene.
  static Ref<MCamera> RenderCamera(Engine::Node* parent = nullptr) {
    const Ref<Engine::Node> node = parent ? New<Engine::Node>("RenderCamera", *parent) : New<Engine::Node>("Camera2");
    // The engine camera goes on before the widget, so it is already on the node when the widget is
    // added.
    node->AddComponent<Engine::Camera>();
    return node->AddComponent<MCamera>();
  }

  /// A model view of that size whose template has a render camera below it.
  Ref<MModelCon> View(float width, float height) {
    const Ref<Engine::Node> node = &Add<Engine::RawImage>({0, 0, width, height})->node();
    // The camera has to be below the node before the view is added: tests read the view's camera
    // and texture straight after this call, with no refresh between.
    RenderCamera(node.get());
    return node->AddComponent<MModelCon>();
  }

  /// Whether the pool lends this texture again: it was given back, and only once.
  static bool GivenBackOnce(const Ref<Engine::RenderTexture>& texture) {
    // Two textures are held at the same time. If the texture had been returned twice, the pool
    // could lend it for both requests, so the second has to be a different one.
    const auto first = Engine::RenderTexture::GetTemporary(texture->width(), texture->height(), 1);
    const auto second = Engine::RenderTexture::GetTemporary(texture->width(), texture->height(), 1);
    // Both go back, so the check itself keeps nothing out of the pool.
    Engine::RenderTexture::ReleaseTemporary(first);
    Engine::RenderTexture::ReleaseTemporary(second);
    return first == texture && second != texture;
  }
};

TEST_F(ModelViews, ACameraWidgetReadsAndWritesItsCamerasSettings) {
  const Ref<MCamera> widget = RenderCamera();
  const Ref<Engine::Camera> camera = widget->uCamera();
  ASSERT_TRUE(camera);
  camera->set_backgroundColor(Color(0.2f, 0.3f, 0.4f, 1.f));
  // Only alpha changes here: red, green and blue stay 0.2, 0.3 and 0.4.
  widget->set_backgroundAlpha(0.5f);
  EXPECT_EQ(camera->backgroundColor(), Color(0.2f, 0.3f, 0.4f, 0.5f));
  // The reverse case: the alpha of 0 passed in is ignored and the 0.5 set before stays.
  widget->set_backgroundRGB(Color(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(camera->backgroundColor(), Color(1.f, 0.f, 0.f, 0.5f));

  widget->set_clearFlagsNum(2);
  EXPECT_EQ(camera->clearFlags(), Engine::CameraClearFlags::SolidColor);
  // Numbers that name no accepted enum value are refused, not cast.
  EXPECT_THROW(widget->set_clearFlagsNum(0), InvalidArgument);
  EXPECT_THROW(widget->set_renderingPathNum(2), InvalidArgument);
  widget->set_hdrStr("true");
  EXPECT_TRUE(camera->allowHDR());
  // A string property that was not written reads as no value, which differs from "false".
  EXPECT_EQ(widget->useOcclusionCullingStr(), std::nullopt);

  widget->set_uCamera(nullptr);
  // Without a camera the setter throws; the value is not silently dropped.
  EXPECT_THROW(widget->set_fieldOfView(30.f), NullReference);
  EXPECT_EQ(widget->uiTypeEnmu(), UI::UiTypeEnmu::camera);
}

TEST_F(ModelViews, TheTextureFollowsTheRectangleInWholePixelsWithinTheDeviceLimit) {
  const Ref<MModelCon> view = View(256.5f, 128.f);
  const Ref<MCamera> camera = view->mRenderCamera();
  ASSERT_TRUE(camera);
  const Ref<Engine::RenderTexture> first = view->renderTexture();
  ASSERT_TRUE(first);
  // The width of 256.5 becomes 257, while 128 is already whole and stays.
  EXPECT_EQ(first->width(), 257);
  EXPECT_EQ(first->height(), 128);
  EXPECT_EQ(camera->targetTexture(), first);
  EXPECT_EQ(view->texture().get(), first.get());

  view->set_size(Vector2(300.f, 300.f));
  EXPECT_EQ(view->renderTexture(), first) << "a resize alone keeps the texture";
  // Resizing and replacing the texture are separate steps. The refresh swaps the texture on the
  // camera and on the view together and hands the old one back.
  view->TryRefreshRenderTexture();
  const Ref<Engine::RenderTexture> square = view->renderTexture();
  EXPECT_EQ(square->width(), 300);
  EXPECT_EQ(square->height(), 300);
  EXPECT_EQ(camera->targetTexture(), square);
  EXPECT_EQ(view->texture().get(), square.get());
  EXPECT_TRUE(GivenBackOnce(first));

  // An empty, inverted or oversized rectangle asks for no texture the device cannot make.
  for (const Vector2 size : {Vector2(0.f, -5.f), Vector2(1e6f, 2.f)}) {
    view->set_size(size);
    view->TryRefreshRenderTexture();
    const Ref<Engine::RenderTexture> texture = view->renderTexture();
    // Sizes are clamped at both ends: 0 by -5 still gives at least 1 by 1, and a width of 1e6 is
    // cut to the device limit.
    EXPECT_GE(texture->width(), 1);
    EXPECT_LE(texture->width(), Engine::Texture::MaxSize);
    EXPECT_GE(texture->height(), 1);
  }
  EXPECT_EQ(log.Count("temporary render texture"), 0);
}

TEST_F(ModelViews, TheTextureGoesBackOnceOnDisposeOrDestructionTakenOffTheCamera) {
  const Ref<MCamera> outside = RenderCamera();
  const Ref<MModelCon> view = View(64.f, 32.f);
  // This camera is not below the view's node, so it outlives the view and its target can be read
  // after the disposal.
  view->set_mRenderCamera(outside);
  view->TryRefreshRenderTexture();
  const Ref<Engine::RenderTexture> texture = view->renderTexture();
  ASSERT_EQ(outside->targetTexture(), texture);

  view->Dispose();
  // The repeated call must not return the texture again, or the pool would lend one texture to two
  // users.
  view->Dispose();
  RunFrames();
  EXPECT_FALSE(outside->targetTexture());
  EXPECT_TRUE(GivenBackOnce(texture));

  // A panel that is closed releases its children and destroys its node: the view below it gives its texture back.
  const Ref<Engine::Node> panel = New<Engine::Node>("Panel", *root);
  const Ref<Engine::Node> inner = &Add<Engine::RawImage>({0, 0, 48.f, 16.f}, panel)->node();
  RenderCamera(inner.get());
  // The texture is kept by reference because the view that borrowed it is gone when the check
  // runs.
  const Ref<Engine::RenderTexture> held = inner->AddComponent<MModelCon>()->renderTexture();
  UI::MUI::MComp::TryReleaseUI(panel);
  panel->Destroy();
  RunFrames();
  EXPECT_TRUE(GivenBackOnce(held));
}

TEST_F(ModelViews, AClonedViewTakesATextureOfItsOwnForItsOwnCamera) {
  const Ref<MModelCon> view = View(40.f, 20.f);
  view->set_modelPosX(3.f);
  const Ref<MModelCon> copy = Cast<MModelCon>(view->CloneUI(Ref<Engine::Node>(root), "Copy"));
  ASSERT_TRUE(copy);
  // The x of 3 came over with the clone; the 8 is the default distance in z.
  EXPECT_EQ(copy->modelPos(), Vector3(3.f, 0.f, 8.f));
  ASSERT_TRUE(copy->mRenderCamera());
  // The clone has to use the camera in its own subtree. Sharing the original's would make two
  // views compete for one target texture.
  EXPECT_NE(&copy->mRenderCamera()->node(), &view->mRenderCamera()->node());
  EXPECT_NE(copy->renderTexture(), view->renderTexture());
  EXPECT_EQ(copy->mRenderCamera()->targetTexture(), copy->renderTexture());
  EXPECT_EQ(view->mRenderCamera()->targetTexture(), view->renderTexture());
}

TEST_F(ModelViews, TheModelTakesTheStoredPlacementUnderTheRenderCamera) {
  const Ref<MModelCon> view = View(100.f, 100.f);
  view->set_modelPosY(2.f);
  EXPECT_EQ(view->modelPos(), Vector3(0.f, 2.f, 8.f));
  // Passing no model is allowed and leaves the stored placement as it was.
  view->SetModel(nullptr);
  EXPECT_EQ(view->modelPos(), Vector3(0.f, 2.f, 8.f));

  view->set_modelPosY(0.f);
  const Ref<Engine::Node> model = New<Engine::Node>("Model");
  // This scale is there to be overwritten: the view applies its stored scale of 1 when the model
  // is set.
  model->set_localScale(Vector3(3.f, 3.f, 3.f));
  view->SetModel(model);
  EXPECT_EQ(model->parent().get(), &view->mRenderCamera()->node());
  EXPECT_EQ(model->localPosition(), Vector3(0.f, 0.f, 8.f));
  EXPECT_EQ(model->localScale(), Vector3(1.f, 1.f, 1.f));
  // The default rotation is a half-turn.
  EXPECT_TRUE(model->rotation() == Engine::Quaternion(0.f, 1.f, 0.f, 0.f));

  // Once set, each change reaches the model at once; the rotation is a world rotation.
  view->mRenderCamera()->node().set_eulerAngles(Vector3(0.f, 90.f, 0.f));
  // The camera node is now turned by 90 degrees. Were the identity applied as a local rotation,
  // the model would inherit that turn and the next check would fail.
  view->set_modelRotation(Engine::Quaternion::identity);
  EXPECT_TRUE(model->rotation() == Engine::Quaternion::identity);
  view->set_modelLocalScaleX(2.f);
  EXPECT_EQ(model->localScale(), Vector3(2.f, 1.f, 1.f));

  view->set_cameraCullingMask(1 << 5);
  EXPECT_EQ(view->mRenderCamera()->cullingMask(), 1 << 5);
  view->set_mRenderCamera(nullptr);
  // With no render camera there is no node to hang the model on.
  EXPECT_THROW(view->SetModel(model), NullReference);
}

}  // namespace
