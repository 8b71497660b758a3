#pragma once

#include <string>

#include "base/any.h"
#include "base/error.h"
#include "core/utility/date_time.h"
#include "engine/controls/events/event_trigger.h"

namespace Engine {
class RectTransform;
class Sprite;
}  // namespace Engine

namespace tarvek {

enum class UIEventType { PointClick = 0, PointDown = 1, PointUp = 2, Enter = 3, Exit = 4 };

class GameTools {
 public:
  /// Unix time, to the nearest second or millisecond.
  static int64_t GetNowTimeStamp();
  static int64_t GetNowTimeStampMillis() { return DateTime::UnixMilliseconds(); }
  static DateTime ConvertTimeStampToDateTime(int64_t timeStamp) { return DateTime::FromUnixTime(timeStamp); }
  /// "02:03", or "01:02:03" from an hour on.
  static std::string ConvertSecondsToMinute(int seconds);

  /// 0 when they are equal, 1 when the first is lower, 2 when it is higher, 3 when one is 0 or unreadable. It compares
  /// the digits without their dots, so 1.2.0 is above 1.10; published version numbers rely on that.
  static int CompareVersion(std::string_view version1, std::string_view version2);

  /// Copies a directory tree without its ".meta" files: with `isOveride` only the files that the target has, otherwise
  /// only those that it lacks.
  static void CopyFile(const std::string& rootPathFrom, const std::string& rootPathTo, bool isOveride);

  template <class T>
  static T GetEnumById(int id) {
    return static_cast<T>(id);
  }
  template <class T>
  static T GetEnumByStr(std::string_view name) {
    if (const std::optional<T> value = ParseEnum<T>(name)) return *value;
    throw InvalidArgument("{} has no value named \"{}\".", TypeOf<T>().name(), name);
  }
  template <class T>
  static std::string GetEnumStrById(int id) {
    return TypeOf<T>().NameOf(id);
  }

  /// Throws for an absent element.
  static std::vector<std::string> ConvertObjectArrayToStringArray(const std::vector<Any>& values);
  /// Logs `content` after the names of the component's node and type.
  static void MyDebug(const Engine::Component& component, std::string_view content);

  /// A sprite among the built-in resources, or nothing.
  static Ref<Engine::Sprite> GetResourcesImage(std::string_view path);
  static void TryGetResourcesImage(std::string_view path, OUT Ref<Engine::Sprite>& sp);

  /// The node gets an event trigger if it has none.
  static void AddTriggersListener(Engine::Node& obj, Engine::UiEvent eventID,
                                  const Engine::EventTrigger::Listener& action);
  static void RemoveTriggersListener(Engine::Node& obj, Engine::UiEvent eventID);
  /// To the handlers of that node alone.
  static void AutoSendUIMessage(const Ref<Engine::Node>& obj, UIEventType type);
  /// The topmost graphic's node at a screen point, or nothing.
  static Ref<Engine::Node> GetClickUIBtnObject(const Vector2& vec);
  /// Whether the topmost graphic under the pointer has a parent with one of these names.
  static bool IsClickUIBtn(const std::vector<std::string>& objName);
  /// On a new node. With no parent it goes under the first active canvas, and throws when there is none.
  static Engine::RectTransform& GetNewRectTransform(const Ref<Engine::Node>& parent, const std::string& name,
                                                    const Vector3& anchoredPosition, const Vector2& sizeDelta,
                                                    const Vector2& anchorMin, const Vector2& anchorMax,
                                                    const Vector2& pivot, const Vector3& localScale);
};

}  // namespace tarvek
