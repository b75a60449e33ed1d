// Components: named objects with an owner that frees them, the root of every class of the library.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/core/FormDescription.h"

namespace forms {

class TComponent;
class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class StreamContext;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  TComponent* FindComponent(const std::string& name) const;

  // Assigns one property read from a form description; false when the class has no such property.
  virtual bool SetProperty(const std::string& path, const Value& value, StreamContext& context);
  // Takes a component nested under this one in a form description; false when it cannot hold it.
  virtual bool AddDescribedChild(TComponent* child);
  // Runs after the whole description has been read and assigned.
  virtual void Loaded() {}

  // Hooks through which a form reaches its components without knowing their classes.
  // The form has been shown for the first time.
  virtual void FormShown() {}
  // A menu command of the form's menu bar; true when this component ran it.
  virtual bool MenuCommand(unsigned command) {
    (void)command;
    return false;
  }
  // A component that a form holds without placing it (a menu, a dialog).
  virtual bool IsNonVisual() const { return false; }

 private:
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
};

}  // namespace forms
