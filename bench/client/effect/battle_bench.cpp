/*
 * Measures the frames of a battle in which 50 knights are hit in turn. Battle places the knights,
 * and each Step turns the time of one frame into a whole number of hits before it runs that frame.
 * BattleOf50 makes 600 steps before it starts counting, so whatever is loaded or compiled during
 * them stays out of the allocations and compilations it reports.
 */
#include "effect/body/buff_texture_controller.h"
#include "effect/body/damage_filter_controller.h"
#include "effect/object/effect_components.h"
#include "effect/object/effect_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/render/effects/blob_shadow.h"
#include "engine/render/pipeline/render_stats.h"
#include "logic/utility/ease_utils.h"
#include "support/allocations.h"
#include "support/test_effects.h"

namespace {

using namespace Engine;

/// 50 running knights with blob shadows. Each second brings 100 effects that follow them, 100 hit flashes and 25 buffs.
class Battle : public EffectWorld {
 public:
  explicit Battle(Options::Display display) : EffectWorld(display) {
    Look(At(0.f, 22.f, -24.f), At(0.f, 0.f, 0.f));
    for (int i = 0; i < 50; ++i) {
      // Ten columns and five rows, 2 units apart and centred on the origin. Knight 37 is in column
      // 7 of row 3, at x = 5 and z = 2; i / 10 must stay a whole-number division for this.
      const auto knight =
          SpawnCharacter("knight", At(i % 10 * 2.f - 9.f, 0.f, i / 10 * 2.f - 4.f), TestEffects::kKnight);
      knight->MainBody()->GetComponent<ClipPlayer>()->Play("Running_A");
      knight->MainBody()->AddComponent<BlobShadow>()->groundMask = ELayerName::MaskOf(ELayerName::Floor);
      m_knights.push_back(knight);
    }
    EffectController::Instance().set_CanPool(true);
  }

  void Step() {
    // m_due carries the fraction of a hit over to the next frame: if a step added 1.6, the first
    // frame would hit once and keep 0.6, and the second, at 2.2, would hit twice. As 7 and 50
    // share no factor, 50 hits in a row reach 50 different knights: 0, 7, 14 and so on.
    for (m_due += 100.f * kStep; m_due >= 1.f; m_due -= 1.f) Hit(m_knights[m_hits++ * 7 % m_knights.size()]);
    RunFrames();
  }

 private:
  void Hit(const Ref<CreatureObject>& knight) {
    EffectController::Instance()
        .PlayEffect2(m_effect, knight->GetPosition(), Vector3::forward, 0.7f)
        ->GetOrAddComponent<EffectFollowComponent>()
        ->SetAttachObject(knight->RenderGameObject());
    DamageFilterController::Instance().OnDamageFilter(knight, 0.15f, Color::red, 2.f, 2.f, 1.f, false);
    // Step has already counted this hit, so the fourth, the eighth and so on bring a buff.
    if (m_hits % 4 != 0) return;
    BuffTextureController::Instance()
        .AddBuffTexture(*knight, m_cover, Vector2::one, Color::yellow, 1.f)
        ->DataTweenFormTo("_CoverIntensity:0", "_CoverIntensity:1", 0.5f, static_cast<int>(EEaseType::linear));
  }

  const std::string m_effect = TestEffects::kBurst;
  const std::string m_cover = "Sources/Dissvloe";
  std::vector<Ref<CreatureObject>> m_knights;
  size_t m_hits = 0;
  float m_due = 0.f;
};

/// Without a graphics context a frame is everything but the painting. With WAYFARER_BENCH_DRAWN set it is really drawn,
/// which shows whether shaders are compiled; a process has room for only one client.
void BattleOf50(benchmark::State& state) {
  if (!Knight::IsPresent()) return state.SkipWithError(Knight::kWhyAbsent);
  Battle battle(std::getenv("WAYFARER_BENCH_DRAWN") ? Options::Display::Offscreen : Options::Display::None);
  for (int frame = 0; frame < 600; ++frame) battle.Step();
  const int compiled = RenderStats::shaderCompilations();
  {
    AllocationCounter allocations(state);
    for (auto _ : state) battle.Step();
  }
  state.counters["compilations"] = RenderStats::shaderCompilations() - compiled;
  if (!battle.log.Errors().empty()) state.SkipWithError(battle.log.Errors().c_str());
}
BENCHMARK(BattleOf50)->Iterations(640)->Unit(benchmark::kMillisecond);

}  // namespace
