/*
 * Holds the owner weakly, so a component does not keep its holder alive, and Owner() gives null
 * once the holder is gone.
 */
#include "logic/component/component_base.h"

#include "logic/component/component_object.h"

namespace Logic::Component {

Ref<ComponentObject> ComponentBase::Owner() const { return m_Owner.Lock(); }
void ComponentBase::set_Owner(const Ref<ComponentObject>& owner) { m_Owner = owner; }

void ComponentBase::Added() {}
void ComponentBase::Update() {}
void ComponentBase::LateUpdate() {}
void ComponentBase::Removed() {}

}  // namespace Logic::Component
