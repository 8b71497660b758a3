/*
 * Checks the rectangle and the mesh of an image that keeps its sprite's aspect, either fitting
 * inside its own rectangle or covering it. ProbeImage opens the mesh building to the tests, and
 * Show gives the fixture's image a sprite of a chosen size and padding.
 */
#include <gtest/gtest.h>

#include "engine/render/texture/texture_2d.h"
#include "support/test_canvas.h"
#include "ui/framework/graphic/u_image.h"

namespace {

using namespace UI::UControl;

class ProbeImage : public UImage {
 public:
  Ref<Engine::VertexBuilder> Build() {
    const Ref<Engine::VertexBuilder> mesh = New<Engine::VertexBuilder>();
    OnPopulateMesh(*mesh);
    return mesh;
  }
};

struct FillImage : testing::Test, TestCanvas {
  FillImage() : TestCanvas(Engine::Options::Display::None) { image->rectTransform().set_pivot({0.5f, 0.5f}); }
  ~FillImage() override { EXPECT_EQ(log.Errors(), ""); }

  void Show(const Vector2& size, const Vector4& padding = Vector4::zero) {
    texture = New<Engine::Texture2D>(static_cast<int>(size.x), static_cast<int>(size.y));
    // Padding is left, bottom, right, top. {20, 0, 0, 10} on a 200 x 100 sprite leaves a picture
    // of 180 x 90 at (20, 0).
    const Rect picture(padding.x, padding.y, size.x - padding.x - padding.z, size.y - padding.y - padding.w);
    image->set_sprite(New<Engine::Sprite>(*texture, picture, Vector2(0.5f, 0.5f), 100.f, Vector4::zero, padding));
  }

  Ref<Engine::Texture2D> texture;
  /// 100 x 100 about its middle.
  const Ref<ProbeImage> image = Add<ProbeImage>({0, 0, 100, 100});
};

TEST_F(FillImage, FitsOrFillsTheRectangleWhenTheAspectIsKept) {
  struct Case {
    Vector2 sprite;
    bool preserveAspect, maxFill;
    Vector4 drawn;
  };
  // Into 100 x 100, a 200 x 100 sprite fits at 100 x 50 and covers at 200 x 100. maxFill changes
  // nothing without preserveAspect.
  for (const Case& c : {
           Case{{200, 100}, true, false, {-50, -25, 50, 25}},
           Case{{200, 100}, true, true, {-100, -50, 100, 50}},
           Case{{100, 200}, true, false, {-25, -50, 25, 50}},
           Case{{100, 200}, true, true, {-50, -100, 50, 100}},
           Case{{200, 100}, false, true, {-50, -50, 50, 50}},
           Case{{50, 50}, true, true, {-50, -50, 50, 50}},
       }) {
    Show(c.sprite);
    image->set_preserveAspect(c.preserveAspect);
    image->set_maxFill(c.maxFill);
    EXPECT_EQ(image->GetDrawingDimensions(c.preserveAspect), c.drawn) << c.sprite.x << " " << c.maxFill;
    const Ref<Engine::VertexBuilder> mesh = image->Build();
    ASSERT_EQ(mesh->vertexCount(), 4);
    // Vertices run bottom left, top left, top right, bottom right, so 1 and 3 are opposite corners
    // and fix all four sides.
    EXPECT_EQ(mesh->GetVertex(1).position, Vector3(c.drawn.x, c.drawn.w, 0));
    EXPECT_EQ(mesh->GetVertex(3).position, Vector3(c.drawn.z, c.drawn.y, 0));
    EXPECT_EQ(mesh->GetVertex(2).uv, Vector2(1, 1));
    EXPECT_EQ(mesh->indices(), (std::vector{0, 1, 2, 2, 3, 0}));
  }
}

TEST_F(FillImage, LeavesOutTheSpritesPaddingAndMovesWithThePivot) {
  Show({200, 100}, {20, 0, 0, 10});
  image->rectTransform().set_pivot({0.f, 0.f});
  image->set_preserveAspect(true);
  image->set_maxFill(true);
  // The rectangle is now 0..100 both ways; filled, the picture spans 200 x 100 from the left edge.
  EXPECT_EQ(image->GetDrawingDimensions(true), Vector4(20, 0, 200, 90));
  const Ref<Engine::VertexBuilder> mesh = image->Build();
  // The picture begins 20 pixels into a texture 200 wide, hence 0.1.
  EXPECT_EQ(mesh->GetVertex(0).uv, Vector2(0.1f, 0.f));
}

TEST_F(FillImage, SlicedImagesAndImagesWithoutASpriteIgnoreTheMode) {
  image->set_maxFill(true);
  image->set_preserveAspect(true);
  EXPECT_EQ(image->Build()->GetVertex(2).position, Vector3(50, 50, 0));
  EXPECT_EQ(image->GetDrawingDimensions(true), Vector4(-50, -50, 50, 50));  // no picture size to divide by
  Show({200, 100});
  image->set_type(Engine::ImageType::Sliced);
  // Covering would put this corner at (100, 50); a sliced image keeps to its rectangle.
  EXPECT_EQ(image->Build()->GetVertex(2).position, Vector3(50, 50, 0));
}

}  // namespace
