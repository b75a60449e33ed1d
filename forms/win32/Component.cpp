/*
 * Keeps the ownership tree: construction links a component into its owner's list, destruction
 * frees what it owns, then unlinks it.
 */
#include "forms/win32/Component.h"

#include <algorithm>

namespace forms {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Owned components go first, newest first, each unlinking itself from this list.
  while (!components_.empty()) delete components_.back();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) components_.erase(it);
}

// Looks only at directly owned components and matches case exactly; among duplicate names the
// earliest added wins.
TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : components_)
    if (c->Name() == name) return c;
  return nullptr;
}

// End of the override chain: a path that no derived class took comes back as false.
bool TComponent::SetProperty(const std::string&, const Value&, StreamContext&) { return false; }
bool TComponent::AddDescribedChild(TComponent*) { return false; }

}  // namespace forms
