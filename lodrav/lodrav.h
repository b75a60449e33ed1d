/* lodravdll.dll: charts of a two-mass hoisting-drive simulation in an MDI child window.
 *
 * The DLL exports three names (no decoration on either architecture; cdecl on 32-bit):
 *   "_ShowMDIChildForm"  void ShowMDIChildForm(TApplication* HostApplication)
 *   "_Rysuj"             void Rysuj(int Reserved, const double* TimeSamples,
 *                                   const double* LinkSamples, const double* StateSamples,
 *                                   int Scenario, int Kind, int SampleCount)
 *   "_Child"             TChild* Child   (data: the newest chart window, null when none)
 *
 * Calling order: load the DLL; call ShowMDIChildForm with the host's application object (its main
 * form must be an MDI frame) - a chart window opens; call Rysuj once per run - it fills the window
 * that Child designates; repeat as needed; unload the DLL only after every chart window is closed.
 *
 * Rysuj's arrays are read during the call only:
 *   TimeSamples[i]              time of sample i in seconds            (SampleCount elements)
 *   LinkSamples[i]              force [N] or torque in the elastic link (SampleCount elements)
 *   StateSamples[r*10000 + i]   state variable r at sample i; row 1 is the first mass's velocity,
 *                               row 3 the second mass's (30000 + SampleCount elements at least)
 *   Scenario  1 start-up, 2 braking while lowering, anything else braking while lifting
 *   Kind      1 rotational results (rad/s, torque), 2 translational (m/s, force)
 *   SampleCount at most 10000; a start-up run is read from sample 1, the others from sample 0.
 * Threads: the library runs on the host's user-interface thread only, the thread whose first
 * ShowMDIChildForm adopted the host's application object (and that runs the host's main window).
 * A call of either function from any other thread raises forms::EInvalidOperation naming the
 * function and changes nothing.
 * Errors (no MDI frame, a null application object on the first call, another thread, no chart
 * window, more than 10000 samples, a null array with samples to read) are raised as
 * forms::Exception before anything changes. A handle put in Child->LibHandle is released when that
 * window closes; it must not be the host's last reference to this library, whose code the closing
 * window is still running.
 */
#ifndef LODRAV_H
#define LODRAV_H

#ifdef __cplusplus
namespace forms {
class TApplication;
}
class TChild;
using LodravApplication = forms::TApplication;
using LodravChild = TChild;
#else
typedef struct LodravApplication LodravApplication;
typedef struct LodravChild LodravChild;
#endif

/* The calling convention of the exports: cdecl (the caller removes the arguments). It matters on
 * 32-bit only; on 64-bit every function has the one convention. */
#ifdef _WIN32
#define LODRAV_CALL __cdecl
#else
#define LODRAV_CALL
#endif

/* A host that links the import library (liblodravdll.dll.a) calls the functions below directly;
 * a host that loads the DLL at run time uses the function types with GetProcAddress and the
 * export names. The .def file names the exports with a leading underscore on both architectures,
 * so a host's declaration names that symbol (the compiler adds the 32-bit C prefix to the import
 * itself). The DLL takes the declarations without dllimport and without dllexport: its .def file
 * alone makes the export table, where dllexport would add the plain names beside it. */
#ifdef LODRAV_BUILDING_DLL
#define LODRAV_API
#define LODRAV_SYMBOL(name)
#else
#define LODRAV_API __declspec(dllimport)
#define LODRAV_SYMBOL(name) __asm__("_" #name)
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void(LODRAV_CALL* ShowMDIChildFormFunction)(LodravApplication* HostApplication);
typedef void(LODRAV_CALL* RysujFunction)(int Reserved, const double* TimeSamples,
                                         const double* LinkSamples, const double* StateSamples,
                                         int Scenario, int Kind, int SampleCount);

LODRAV_API void LODRAV_CALL ShowMDIChildForm(LodravApplication* HostApplication)
    LODRAV_SYMBOL(ShowMDIChildForm);
LODRAV_API void LODRAV_CALL Rysuj(int Reserved, const double* TimeSamples,
                                  const double* LinkSamples, const double* StateSamples,
                                  int Scenario, int Kind, int SampleCount) LODRAV_SYMBOL(Rysuj);
LODRAV_API extern LodravChild* Child LODRAV_SYMBOL(Child);

#ifdef __cplusplus
}
#endif

#endif
