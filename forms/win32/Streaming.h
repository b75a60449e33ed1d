// Building components from a form description: classes created by name, properties assigned,
// handlers bound by name, components bound to the form's fields by name.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "forms/core/Exception.h"
#include "forms/core/FormDescription.h"
#include "forms/win32/Component.h"

namespace forms {

enum class TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

using ComponentFactory = std::function<TComponent*(TComponent* owner)>;

// Class names known to form descriptions of this module.
void RegisterComponentClass(const std::string& className, ComponentFactory factory);
template <class T>
void RegisterComponentClass(const std::string& className) {
  RegisterComponentClass(className, [](TComponent* owner) { return new T(owner); });
}
bool IsComponentClassRegistered(const std::string& className);

// What a form offers the reader: its handlers and fields by name.
class StreamContext {
 public:
  TNotifyEvent Notify(const std::string& handlerName) const;
  TCloseEvent Close(const std::string& handlerName) const;
  // An error about the assignment being read, with its line.
  [[noreturn]] void Fail(const std::string& what) const;

  std::map<std::string, TNotifyEvent> NotifyHandlers;
  std::map<std::string, TCloseEvent> CloseHandlers;
  std::map<std::string, std::function<bool(TComponent*)>> Fields;
  int Line = 0;
};

// Reads `text` onto `root` (whose class must match the description's root class): creates the
// nested components owned by `owner`, assigns every property and binds every field and handler.
// Anything unknown raises EFormDescriptionError naming it and its line.
void ReadComponents(const std::string& text, const std::string& rootClassName, TComponent* root,
                    StreamContext& context);

}  // namespace forms

namespace forms {
// The text of an RCDATA resource of the calling module (form descriptions are kept so).
std::string ModuleTextResource(const wchar_t* name);
}  // namespace forms
