// The demo host's main window: an MDI frame whose menu opens chart windows of lodravdll.dll and
// fills them with simulated or loaded runs.
#pragma once

#include <string>
#include <vector>

#include "forms/win32/Dialogs.h"
#include "forms/win32/Form.h"
#include "forms/win32/Menus.h"
#include "host/ChartLibrary.h"
#include "host/sim/Run.h"

namespace host {

class TDemoFrame : public forms::TForm {
 public:
  TDemoFrame(forms::TComponent* owner, const ChartLibrary& library);

  // "Plik" (group 0; an active chart window's own "Plik" takes its place) and "Okno" (group 9,
  // with the list of open windows).
  forms::TMainMenu* FrameMenu = nullptr;
  forms::TMenuItem* FileMenu = nullptr;
  forms::TMenuItem* ResultsMenu = nullptr;
  forms::TMenuItem* NewWindowItem = nullptr;
  forms::TMenuItem* SimulateRotationalItem = nullptr;
  forms::TMenuItem* SimulateHoistItem = nullptr;
  forms::TMenuItem* LoadCsvItem = nullptr;
  forms::TMenuItem* ExitItem = nullptr;
  forms::TMenuItem* WindowMenu = nullptr;
  forms::TMenuItem* CascadeItem = nullptr;
  forms::TMenuItem* TileItem = nullptr;
  forms::TOpenDialog* OpenCsvDialog = nullptr;

  // Opens a chart window, maximised, and returns it.
  TChild* NewChartWindow();
  // The runs of one simulation or file into a window of their own, opened on the first run's
  // tab with the velocities ticked (OpenOnFirstRun).
  TChild* ShowRuns(const std::vector<sim::Run>& runs);

 private:
  forms::TMenuItem* AddItem(forms::TMenuItem* menu, const std::string& caption,
                            forms::TNotifyEvent onClick);
  void LoadCsvClick();

  const ChartLibrary& library_;
};

}  // namespace host
