#include <benchmark/benchmark.h>

#include "base/text/utf8.h"
#include "engine/controls/text_input/input_field.h"
#include "support/allocations.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

/// A focused field that holds that many characters, where each frame types one over the last: the edit, the label's
/// and the caret's layouts, and their meshes.
void TypeIntoField(benchmark::State& state, LineType lines) {
  TestCanvas screen(Options::Display::None, 640, 400);
  const Ref<Node> box = screen.AddBox({20, 20, 600, lines == LineType::SingleLine ? 40.f : 360.f});
  const Ref<InputField> field = box->AddComponent<InputField>();
  const Ref<Label> label = New<Node>("Text", *box)->AddComponent<Label>();
  label->rectTransform().Stretch(4);
  label->set_fontSize(20);
  field->set_textComponent(label);
  field->set_lineType(lines);
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += i % 7 == 6 ? " " : "旅";
  field->set_text(text);
  field->ActivateInputField();
  screen.RunFrames(3);
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      field->set_selectionAnchorPosition(static_cast<int>(state.range(0)) - 1);
      Input::Inject(TextEvent{"人"});
      screen.RunFrames();
    }
  }
  state.SetLabel(std::to_string(Utf8::Length(label->text())) + " shown");
}
BENCHMARK_CAPTURE(TypeIntoField, oneLine, LineType::SingleLine)->Arg(100)->Arg(16384)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeIntoField, wrapped, LineType::MultiLineNewline)
    ->Arg(300)
    ->Arg(16384)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
