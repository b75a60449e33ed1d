// The system's file dialogs.
#pragma once

#include <string>

#include "forms/win32/Component.h"

namespace forms {

// What the open and the save dialog share: the name, its filter and default extension, options.
class TFileDialog : public TComponent {
 public:
  std::string FileName;
  std::string DefaultExt;
  std::string Filter;  // "description|mask|description|mask..."
  int FilterIndex = 1;
  std::string Title;  // empty: the system's own
  bool HideReadOnly = true;
  bool EnableSizing = true;

  // Shows the modal dialog with FileName as the initial name; true when a name was confirmed.
  // False, with FileName unchanged, when the form that holds the dialog was closed to be freed
  // before or while the dialog was open.
  bool Execute();

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  bool IsNonVisual() const override { return true; }

 protected:
  explicit TFileDialog(TComponent* owner) : TComponent(owner) {}
  virtual bool SaveDialog() const = 0;
  virtual unsigned ExtraFlags() const = 0;
  // Options of the dialog's own kind, read from a description's Options set.
  virtual void ResetOptions() {}
  virtual bool SetOption(const std::string&) { return false; }
};

class TSaveDialog : public TFileDialog {
 public:
  explicit TSaveDialog(TComponent* owner) : TFileDialog(owner) {}
  bool OverwritePrompt = false;

 protected:
  bool SaveDialog() const override { return true; }
  unsigned ExtraFlags() const override;
  void ResetOptions() override { OverwritePrompt = false; }
  bool SetOption(const std::string& option) override;
};

// The open-file dialog: only names of existing files are confirmed.
class TOpenDialog : public TFileDialog {
 public:
  explicit TOpenDialog(TComponent* owner) : TFileDialog(owner) {}

 protected:
  bool SaveDialog() const override { return false; }
  unsigned ExtraFlags() const override;
};

}  // namespace forms
