#pragma once

#include <string>

#include "base/delegate.h"

namespace Memory {
class MemoryBuffer;
}

namespace ResourceLoad {

/// The scale that callers use. A priority is a plain integer, and larger is more urgent.
enum class EAsyncLoadPriority { Lowest = -10000, Normal = 0, Higher = 5000, Highest = 10000 };

/// Gets the object and the bundle's name as it was asked for. Returning true keeps the object: the caller then owes one
/// `UnLoadResource`.
using OnSuccess = Delegate<bool(const Ref<Object>& resObj, const std::string& strFileName, const Any& attachObject)>;
using OnError =
    Delegate<void(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo)>;

/// What a request asks of a bundle: `&TypeOf<Engine::Node>()`. Two types are special. `Engine::AssetBundle` asks for
/// the bundle itself and loads no objects. `ListBase`, or no type at all, asks for a `List<Ref<Engine::EngineObject>>`
/// of all its objects.
using ResType = Ref<const Type>;

}  // namespace ResourceLoad
