#include "engine/input/input.h"

#include <utility>

#include "base/error.h"
#include "engine/input/internal/input_system.h"
#include "engine/platform/internal/text_entry.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

constexpr float kAxisScale = 0.1f;
constexpr int kMouseButtons = 3;

InputState& State() { return InputSystem::Instance().state(); }

KeyCode KeyOfButton(int button) {
  if (button < 0 || button >= kMouseButtons) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

float Either(KeyCode arrow, KeyCode letter) { return Input::GetKey(arrow) || Input::GetKey(letter) ? 1.f : 0.f; }

}  // namespace

const std::vector<Touch>& Input::touches() { return State().touches.all(); }
int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  CheckIndex(index, touchCount());
  return touches()[index];
}

bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::set_multiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Input::mouseMakesTouches() { return State().mouseMakesTouches; }
void Input::set_mouseMakesTouches(bool enabled) { State().mouseMakesTouches = enabled; }
void Input::SetMouseOverUi(bool over) { State().mouseIsOverUi = over; }

Vector3 Input::mousePosition() { return {State().mousePosition.x, State().mousePosition.y, 0.f}; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
bool Input::GetMouseButton(int button) { return GetKey(KeyOfButton(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(KeyOfButton(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(KeyOfButton(button)); }
float Input::GetMouseButtonTime(int button) { return GetKeyTime(KeyOfButton(button)); }

bool Input::GetKey(KeyCode key) { return State().held.Has(key); }
bool Input::GetKeyDown(KeyCode key) { return GetKey(key) && State().changed.Has(key); }
bool Input::GetKeyUp(KeyCode key) { return !GetKey(key) && State().changed.Has(key); }
float Input::GetKeyTime(KeyCode key) { return KeySet::IsKey(key) ? State().keyTimes[static_cast<size_t>(key)] : 0.f; }
bool Input::anyKey() { return State().held.bits.any(); }
bool Input::anyKeyDown() { return (State().held.bits & State().changed.bits).any(); }
const std::string& Input::inputString() { return State().typed; }
const std::string& Input::compositionString() { return State().composition; }
const std::vector<TypingEvent>& Input::typingEvents() { return State().typing; }
void Input::BeginTextEntry(const Rect& caret) {
  State().textEntry = true;
  TextEntry::Begin(caret);
}

void Input::EndTextEntry() {
  InputState& state = State();
  if (std::exchange(state.textEntry, false)) state.textEntryEndFrame = Time::frameCount();
  TextEntry::End();
}

bool Input::isTyping() {
  const InputState& state = State();
  return state.textEntry || state.textEntryEndFrame == Time::frameCount();
}

float Input::GetAxis(std::string_view name) {
  if ((name == "Horizontal" || name == "Vertical") && isTyping()) return 0.f;
  if (name == "Horizontal") return Either(KeyCode::RightArrow, KeyCode::D) - Either(KeyCode::LeftArrow, KeyCode::A);
  if (name == "Vertical") return Either(KeyCode::UpArrow, KeyCode::W) - Either(KeyCode::DownArrow, KeyCode::S);
  if (name == "Mouse X") return State().mouseDelta.x * kAxisScale;
  if (name == "Mouse Y") return State().mouseDelta.y * kAxisScale;
  if (name == "Mouse ScrollWheel") return State().scroll.y * kAxisScale;
  throw InvalidArgument("There is no input axis \"{}\".", name);
}

void Input::Inject(InputEvent event) { Inject(std::move(event), Time::unscaledTime()); }
void Input::Inject(InputEvent event, float time) { InputSystem::Instance().Queue(std::move(event), time); }

}  // namespace Engine
