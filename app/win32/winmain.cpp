// Program entry: a single instance, the main form created and parked off screen, the
// message loop, and the ordered shut-down when the main form closes, after which the
// process ends at once.
#include <windows.h>

#include "app/commands.h"
#include "app/mainform.h"
#include "app/notices.h"
#include "app/program.h"
#include "app/win32/winapp.h"
#include "app/win32/wintray.h"
#include "base/win32/datafile_win32.h"
#include "base/win32/winregistry.h"
#include "clip/win32/journal_win32.h"
#include "clip/win32/wincase.h"
#include "clip/win32/winclip.h"
#include "dialogs/aboutform.h"
#include "dialogs/propertyform.h"
#include "dialogs/win32/winaboutform.h"
#include "dialogs/win32/winpropertyform.h"
#include "dialogs/win32/winscreen.h"
#include "keys/win32/winhotkey.h"
#include "keys/win32/winkeyinput.h"
#include "place/win32/winhook.h"
#include "place/win32/winwindows.h"
#include "ui/faults.h"

using namespace mob;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Test and creation in one step: of two instances started at the same moment exactly
    // one sees itself as the first. A second start ends at once, silently.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"_MOBREY_200");
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (mutex) CloseHandle(mutex);
        return 0;
    }

    win::KeepFilesBesideProgramWhenStartedBySystem();
    win::TWinApplication app(instance);
    win::THiddenWindowHost hiddenHost(instance, &app);
    win::TClipChain clipChain;
    win::THookLib hookLib;
    win::TWinDataFiles dataFiles;
    win::TWinJournalFiles journalFiles;
    win::TWinRegistry registry;
    win::TWinWindowSystem windows;
    win::TWinAnsiCase ansiCase;
    win::TWinTrayShell trayShell(instance);
    win::TWinKeyInput keyInput;
    win::TWinHotkeyRegistrar hotkeys;
    win::TWinScreen screen;
    TProgram program;
    program.Application = &app;
    program.HookLib = &hookLib;
    program.Platform.Registry = &registry;
    program.Platform.DataFiles = &dataFiles;
    program.Platform.JournalFiles = &journalFiles;
    program.Platform.Screen = &screen;
    program.Platform.HiddenWindowHost = &hiddenHost;
    program.Platform.ClipChain = &clipChain;
    program.Platform.HotkeyRegistrar = &hotkeys;
    program.Platform.AnsiCase = &ansiCase;
    program.Platform.WindowSystem = &windows;
    program.Platform.KeyInput = &keyInput;
    program.Platform.TrayShell = &trayShell;

    {
        win::TMainFormWindow window(app);
        app.SetMainFormWindow(window.Wnd());
        TMainForm form(program, window.Form(), window.ClipListBox(), window.Memo1(),
                       window.ReserveListBox());
        form.AttachSearch(window.SearchBox(), window.SearchCount(), window.SearchListBox());
        program.MainForm = &form;
        window.MainForm = &form;
        // While the files are loaded nothing waits for us yet (no window shown, no hook):
        // a file another program holds for a moment is tried again before it counts as
        // unreadable. Every later read takes a file as it finds it.
        dataFiles.SetStartupReads(true);
        form.FormCreate();
        dataFiles.SetStartupReads(false);

        // The property dialog and the about box, created hidden after the main form and
        // kept for the whole run; their pages are filled when they are shown. A long
        // history's rows come first: then they are made once those are in, or as soon as
        // the user asks for one of them.
        struct TDialogs {
            TDialogs(HINSTANCE instance, HWND owner, TProgram& program, IFaultReporter* faults)
                : propertyWindow(instance, owner, faults),
                  propertyForm(propertyWindow, CommandTable(), program),
                  aboutWindow(instance, owner, faults),
                  aboutForm(aboutWindow, *program.Platform.Screen) {}
            win::TPropertyFormWindow propertyWindow;
            TPropertyForm propertyForm;
            win::TAboutFormWindow aboutWindow;
            TAboutForm aboutForm;
        };
        std::unique_ptr<TDialogs> dialogs;
        app.OnCreateDialogs = [&] {
            dialogs = std::make_unique<TDialogs>(instance, app.AppWindow(), program, &app);
            TDialogs& d = *dialogs;
            d.propertyWindow.OnShow = [&d] { d.propertyForm.FormShow(); };
            d.propertyWindow.OnHide = [&d] { d.propertyForm.FormHide(); };
            d.propertyWindow.OnKeyPreview = [&d](std::uint16_t& key, std::uint8_t shift) {
                d.propertyForm.FormKeyDown(key, shift);
            };
            d.propertyForm.FormCreate();
            d.aboutWindow.OnShow = [&d] { d.aboutForm.FormShow(); };
            d.aboutWindow.OnKeyPreview = [&d](std::uint16_t& key, std::uint8_t shift) {
                d.aboutForm.FormKeyDown(key, shift);
            };
            program.PropertyForm = &d.propertyWindow.Form();
            program.AboutForm = &d.aboutWindow.Form();
        };
        if (!program.RowsToCome()) app.CreateDialogs();
        // The first appearance, far off the right edge of the screen and without taking the
        // focus from the user's program; the hide-at-start follows from the message loop.
        ShowWindow(window.Wnd(), SW_SHOWNOACTIVATE);
        form.FormShow();

        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) {
            // One message that fails costs that message; the loop goes on with the next.
            Contained(&app, 0, [&] {
                // The dialogs' keys first: their key preview, Tab, access keys, Enter and Esc.
                if (win::TranslateDialogMessage(m)) return 0;
                TranslateMessage(&m);
                DispatchMessageW(&m);
                return 0;
            });
        }
        const int exitCode = static_cast<int>(m.wParam);
        if (!form.ShutDown()) {
            bool canClose = true;
            form.FormCloseQuery(canClose);
        }
        // Everything is saved, and the icon, the hook, the viewer chain and the help are gone:
        // the system takes the windows, fonts and memory back far faster than taking them apart
        // one by one (under Wine, destroying the hidden dialogs alone costs several ms).
        ExitProcess(static_cast<UINT>(exitCode));
    }
}
