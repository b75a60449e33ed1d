// The system's file dialogs.
#pragma once

#include <string>

#include "forms/win32/Component.h"

namespace forms {

class TSaveDialog : public TComponent {
 public:
  explicit TSaveDialog(TComponent* owner);

  std::string FileName;
  std::string DefaultExt;
  std::string Filter;  // "description|mask|description|mask..."
  int FilterIndex = 1;
  bool HideReadOnly = true;
  bool EnableSizing = true;
  bool OverwritePrompt = false;

  // Shows the modal dialog with FileName as the initial name; true when a name was confirmed.
  bool Execute();

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
};

// The open-file dialog: only names of existing files are confirmed.
class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner);

  std::string FileName;
  std::string DefaultExt;
  std::string Filter;  // "description|mask|description|mask..."
  int FilterIndex = 1;
  std::string Title;  // empty: the system's own

  // Shows the modal dialog with FileName as the initial name; true when a file was chosen.
  bool Execute();
};

}  // namespace forms
