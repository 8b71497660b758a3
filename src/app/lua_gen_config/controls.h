#pragma once

#include "base/exposure.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/events/event_trigger.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/graphics/shadow.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "engine/controls/selection/scrollbar.h"
#include "engine/controls/selection/slider.h"
#include "engine/controls/selection/toggle.h"
#include "engine/controls/text/label.h"
#include "engine/controls/text_input/input_field.h"
#include "ui/game/head_pic/social_head_image_tools.h"
#include "ui/game/hollow_out_mask.h"

namespace LuaGenConfig {

using CanvasTypes = Exposed<Engine::RectTransform, Engine::RectTransformUtility, Engine::Canvas, Engine::CanvasScaler,
                            Engine::CanvasGroup>;

using GraphicTypes = Exposed<Engine::Image, Engine::RawImage, Engine::Label, Engine::Mask, Engine::RectMask,
                             Engine::Shadow, Engine::Outline, Engine::SpriteAtlas>;

using UiEventTypes = Exposed<Engine::EventSystem, Engine::GraphicRaycaster, Engine::EventTrigger, Engine::Button>;

using SelectionTypes =
    Exposed<Engine::Toggle, Engine::ToggleGroup, Engine::Slider, Engine::Scrollbar, Engine::ScrollRect>;

using TextInputTypes = Exposed<Engine::InputField>;

using GuidePatchTypes = Patchable<HollowOutMask>;

using HeadPictureTypes = Exposed<MIMgaeLoadData, SocialHeadImageTools>;

}  // namespace LuaGenConfig
