#include "host/DemoFrame.h"

#include <algorithm>
#include <utility>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "host/ChartWindow.h"
#include "host/RunSource.h"

namespace host {

TDemoFrame::TDemoFrame(forms::TComponent* owner, const ChartLibrary& library)
    : TForm(owner), library_(library) {
  SetFormStyle(forms::TFormStyle::fsMDIForm);
  SetCaption("Lodrav – wyniki symulacji napędu");
  const int width = std::min(1100, GetSystemMetrics(SM_CXSCREEN));
  const int height = std::min(820, GetSystemMetrics(SM_CYSCREEN));
  SetBounds(0, 0, width, height);

  // A chart window's own "Plik" (group 0) takes the place of the frame's while it is active, so
  // the frame's commands for results stand in a menu of their own (group 1), always in reach.
  FrameMenu = new forms::TMainMenu(this);
  FileMenu = new forms::TMenuItem(this);
  FileMenu->SetCaption("Plik");
  FileMenu->SetGroupIndex(0);
  FrameMenu->Add(FileMenu);
  ExitItem = AddItem(FileMenu, "Zakończ", [this](forms::TObject*) { Close(); });

  ResultsMenu = new forms::TMenuItem(this);
  ResultsMenu->SetCaption("Wyniki");
  ResultsMenu->SetGroupIndex(1);
  FrameMenu->Add(ResultsMenu);
  NewWindowItem =
      AddItem(ResultsMenu, "Nowe okno wykresów", [this](forms::TObject*) { NewChartWindow(); });
  SimulateRotationalItem =
      AddItem(ResultsMenu, "Symulacja: napęd obrotowy",
              [this](forms::TObject*) { ShowRuns(SimulatedRuns(sim::kRotational)); });
  SimulateHoistItem = AddItem(ResultsMenu, "Symulacja: wciągarka",
                              [this](forms::TObject*) { ShowRuns(SimulatedRuns(sim::kHoist)); });
  LoadCsvItem = AddItem(ResultsMenu, "Wczytaj wyniki z pliku CSV...",
                        [this](forms::TObject*) { LoadCsvClick(); });

  WindowMenu = new forms::TMenuItem(this);
  WindowMenu->SetCaption("Okno");
  WindowMenu->SetGroupIndex(9);
  FrameMenu->Add(WindowMenu);
  CascadeItem = AddItem(WindowMenu, "Kaskada", [this](forms::TObject*) {
    SendMessageW(ClientHandle(), WM_MDICASCADE, 0, 0);
  });
  TileItem = AddItem(WindowMenu, "Sąsiadująco", [this](forms::TObject*) {
    SendMessageW(ClientHandle(), WM_MDITILE, MDITILE_VERTICAL, 0);
  });
  SetMenu(FrameMenu);
  SetWindowMenu(WindowMenu);

  OpenCsvDialog = new forms::TOpenDialog(this);
  OpenCsvDialog->Title = "Wczytaj wyniki z pliku CSV";
  OpenCsvDialog->Filter = "Wyniki (*.csv)|*.csv|Wszystkie pliki (*.*)|*.*";
  OpenCsvDialog->DefaultExt = "csv";
}

forms::TMenuItem* TDemoFrame::AddItem(forms::TMenuItem* menu, const std::string& caption,
                                      forms::TNotifyEvent onClick) {
  auto* item = new forms::TMenuItem(this);
  item->SetCaption(caption);
  item->OnClick = std::move(onClick);
  menu->Add(item);
  return item;
}

TChild* TDemoFrame::NewChartWindow() {
  library_.ShowMDIChildForm(forms::Application);
  TChild* window = library_.Child();
  if (!window) throw forms::Exception("The chart window did not open.");
  // The window's layout is larger than the default size of an MDI child; maximised, it shows
  // its whole page control.
  SendMessageW(ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window->Handle()), 0);
  return window;
}

TChild* TDemoFrame::ShowRuns(const std::vector<sim::Run>& runs) {
  // A window per simulation or file: runs of another load would merge into the same charts.
  TChild* window = NewChartWindow();
  for (const sim::Run& run : runs) library_.Rysuj(run);
  OpenOnFirstRun(*window, runs);
  return window;
}

void TDemoFrame::LoadCsvClick() {
  if (!OpenCsvDialog->Execute()) return;
  // Read in full before a window opens: a faulty file loads nothing.
  std::vector<sim::Run> runs = RunsFromCsvFile(OpenCsvDialog->FileName);
  ShowRuns(runs);
}

}  // namespace host
