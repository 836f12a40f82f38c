// The platform's services the program works through, handed in by the entry point (the
// Win32 implementations) or by a test (its fakes) before start-up, and outliving the
// program object that holds them. Each object below app/ that uses a service is handed that
// one interface from here, never the record.
#pragma once

namespace mob {

class IAnsiCase;
class IClipChain;
class IDataFiles;
class IHiddenWindowHost;
class IHotkeyRegistrar;
class IJournalFiles;
class IKeyInput;
class IRegistry;
class IScreen;
class ITrayShell;
class IWindowSystem;

struct TPlatform {
    // The stored options, under HKEY_CURRENT_USER.
    IRegistry* Registry = nullptr;
    // The data files, and the journal's file kept open for appending.
    IDataFiles* DataFiles = nullptr;
    IJournalFiles* JournalFiles = nullptr;
    // The shared hidden window's host, and the clipboard viewer chain (none: no chain).
    IHiddenWindowHost* HiddenWindowHost = nullptr;
    IClipChain* ClipChain = nullptr;
    // The system's ANSI code page: case mapping and the turn of its bytes into UTF-16.
    IAnsiCase* AnsiCase = nullptr;
    // The windows of every program: z-order, foreground, rectangles, monitors.
    IWindowSystem* WindowSystem = nullptr;
    // Synthesized key strokes, for the user commands.
    IKeyInput* KeyInput = nullptr;
    // The system's hotkey registration; with none, every registration fails.
    IHotkeyRegistrar* HotkeyRegistrar = nullptr;
    // The notification-area icon's shell.
    ITrayShell* TrayShell = nullptr;
    // The screen the dialogs centre on.
    IScreen* Screen = nullptr;
};

} // namespace mob
