/*
 * Builds a form's components from its text description. ReadComponents parses the text into a
 * tree, sets the root's properties, then creates the children depth first through factories
 * registered by class name, so a class must be registered before a description uses it. The
 * StreamContext supplies the handlers and fields that the description refers to by name, and
 * carries the current line for error messages. Loaded runs only once the whole tree stands.
 */
#include "forms/win32/Streaming.h"

#include <windows.h>

#include <map>

#include "forms/win32/Control.h"
#include "forms/win32/Text.h"

namespace forms {

namespace {

std::map<std::string, ComponentFactory>& Registry() {
  // Created on first use, so classes can be registered during static initialization in whatever
  // order, and never deleted, so it stays usable until the process ends.
  static auto& registry = *new std::map<std::string, ComponentFactory>;
  return registry;
}

std::string At(int line) { return "Form description, line " + std::to_string(line) + ": "; }

void Assign(TComponent* component, const std::string& className, const ObjectDescription& node,
            StreamContext& context) {
  for (const PropertyAssignment& assignment : node.Properties) {
    // Set before the property is read, so that a Fail inside SetProperty reports this line.
    context.Line = assignment.Line;
    bool known;
    try {
      known = component->SetProperty(assignment.Path, assignment.value, context);
    } catch (const EFormDescriptionError& error) {
      const std::string& m = error.Message();
      if (m.rfind("Form description", 0) == 0) throw;
      throw EFormDescriptionError(At(assignment.Line) + "property '" + assignment.Path + "': " + m);
    }
    if (!known) context.Fail("unknown property '" + assignment.Path + "' of " + className);
  }
}

void Build(const ObjectDescription& node, TComponent* owner, TComponent* parent,
           StreamContext& context, std::vector<TComponent*>& built) {
  auto factory = Registry().find(node.ClassName);
  if (factory == Registry().end())
    throw EFormDescriptionError(At(node.Line) + "unknown class '" + node.ClassName + "'");
  // `owner` is the root at every depth, while `parent` follows the nesting of the description.
  TComponent* component = factory->second(owner);
  component->SetName(node.Name);
  built.push_back(component);
  // The parent receives the component with only its name set; its properties and children follow
  // below.
  if (!parent->AddDescribedChild(component))
    throw EFormDescriptionError(At(node.Line) + "'" + parent->Name() + "' cannot hold " +
                                node.ClassName + " '" + node.Name + "'");
  auto field = context.Fields.find(node.Name);
  if (field != context.Fields.end()) {
    if (!field->second(component))
      throw EFormDescriptionError(At(node.Line) + "the field '" + node.Name + "' is not of class " +
                                  node.ClassName);
    // Fields still in the map at the end had no component, which ReadComponents reports. Erasing
    // also means a second component of the same name does not set the field again.
    context.Fields.erase(field);
  }
  Assign(component, node.ClassName, node, context);
  for (const ObjectDescription& child : node.Children)
    Build(child, owner, component, context, built);
}

}  // namespace

void RegisterComponentClass(const std::string& className, ComponentFactory factory) {
  // Registering a name again replaces its earlier factory.
  Registry()[className] = std::move(factory);
}

bool IsComponentClassRegistered(const std::string& className) {
  return Registry().count(className) != 0;
}

TNotifyEvent StreamContext::Notify(const std::string& handlerName) const {
  auto it = NotifyHandlers.find(handlerName);
  // Fail always throws, so the end iterator is never dereferenced.
  if (it == NotifyHandlers.end()) Fail("unknown handler '" + handlerName + "'");
  return it->second;
}

TCloseEvent StreamContext::Close(const std::string& handlerName) const {
  auto it = CloseHandlers.find(handlerName);
  if (it == CloseHandlers.end()) Fail("unknown close handler '" + handlerName + "'");
  return it->second;
}

void StreamContext::Fail(const std::string& what) const {
  throw EFormDescriptionError(At(Line) + what);
}

void ReadComponents(const std::string& text, const std::string& rootClassName, TComponent* root,
                    StreamContext& context) {
  ObjectDescription description = ReadFormDescription(text);
  if (description.ClassName != rootClassName)
    throw EFormDescriptionError(At(description.Line) + "the description is of class '" +
                                description.ClassName + "', not '" + rootClassName + "'");
  root->SetName(description.Name);
  Assign(root, rootClassName, description, context);
  std::vector<TComponent*> built;
  for (const ObjectDescription& child : description.Children)
    Build(child, root, root, context, built);
  if (!context.Fields.empty())
    throw EFormDescriptionError("Form description: no component for the field '" +
                                context.Fields.begin()->first + "'");
  // `built` lists each parent before its children, so Loaded runs in that order, with the root
  // last.
  for (TComponent* component : built) component->Loaded();
  root->Loaded();
}

std::string ModuleTextResource(const wchar_t* name) {
  HINSTANCE module = ModuleInstance();
  HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  HGLOBAL data = info ? LoadResource(module, info) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) throw Exception("The module has no resource named " + Narrow(name));
  // The length comes from the resource itself, as its data need not end in a null. The string is a
  // copy, and a loaded resource needs no release.
  return std::string(static_cast<const char*>(bytes), SizeofResource(module, info));
}

}  // namespace forms
