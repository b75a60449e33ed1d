// Driving a chart window as its user does: clicks on tabs, check boxes and the track bar, and the
// window's own export command with its save dialog. Used by the frame to open windows on
// something worth seeing and by demo mode to write its pictures.
#pragma once

#include <string>
#include <vector>

#include "forms/win32/Form.h"
#include "host/sim/Run.h"
#include "lodrav/SDIForm.h"

namespace host {

// The tab sheet, chart and track bar of a scenario (1 start-up, 2 braking or braking while
// lowering, anything else braking while lifting).
forms::TTabSheet* SheetOf(TChild& window, int scenario);
chart::TChart* ChartOf(TChild& window, int scenario);
forms::TTrackBar* TrackBarOf(TChild& window, int scenario);

// Each throws forms::Exception when the window did not follow. Errors raised inside the
// window's handlers go to Application->HandleException as usual.
//
// A click on the tab; the page control then runs the sheet's show handler.
void SelectTab(TChild& window, forms::TTabSheet* sheet);
// A click on the box unless it is ticked already; its click handler switches the series on.
void Tick(forms::TCheckBox* box);
// A step of the track bar to the right and back, as a user makes it: the chart then shows up to
// 10000 points, the whole run (the start-up chart opens on its first 27).
void ShowWholeRun(TChild& window, int scenario);

// What a freshly loaded window shows: the tab of the first run, its whole time window, and the
// two velocities (one unit, the curves a user compares first).
void OpenOnFirstRun(TChild& window, const std::vector<sim::Run>& runs);

// The command of `menu` (searched with its submenus) whose caption, without its "&" marks, is
// `caption`; 0 when there is none.
UINT FindMenuCommand(HMENU menu, const std::string& caption);
// The menu command of that caption in the frame's menu bar (the active chart window's items
// merged in), sent to the frame as the menu sends it. Throws when there is no such command.
void PickMenuCommand(forms::TForm& frame, const std::string& caption);
// A right click at `at` (client coordinates of `target`), as a user opens a context menu there,
// and the item of that caption (without "&" marks and without a shortcut after a tab) chosen with
// the keys from a timer; with `choose` false the menu is only looked at and closed. Returns
// whether the menu had the item; false also when no menu opened.
bool PickFromContextMenu(HWND target, POINT at, const std::string& caption, bool choose);
// The same on the middle of the chart of the shown tab (its context menu).
bool PickFromChartMenu(TChild& window, const std::string& caption, bool choose);
// A command for demo mode's --pick: of the frame's menu bar, else of the shown chart's context
// menu. Throws when neither has it.
void PickCommand(forms::TForm& frame, TChild& window, const std::string& caption);
// Whether PickCommand would find the caption (the context menu is opened and closed to look).
bool HasCommand(forms::TForm& frame, TChild& window, const std::string& caption);

// The item of that caption of the shown chart's context menu, whose save dialog is answered with
// `typedName` from a timer, as a user saves a file through it. Throws when the menu has no such
// item, or its dialog did not open or refused the name.
void SaveThroughChartMenu(TChild& window, const std::string& caption,
                          const std::wstring& typedName);

// The pointer rests on the middle of the chart of the shown tab, moved as a user moves it.
void HoverOverChart(TChild& window);

// The window's menu command "Eksportuj lodrav" sent to `frame` as the menu sends it; the save
// dialog is answered with `typedName` from a timer. The chart of the shown tab is then written
// to `typedName` + ".BMP", exactly as for a user. Throws when the dialog did not open or refused
// the name.
void ExportThroughMenu(forms::TForm& frame, TChild& window, const std::wstring& typedName);

}  // namespace host
