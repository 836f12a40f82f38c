// The platform's services the program works through, handed in by the entry point (the
// Win32 implementations) or by a test (its fakes) before start-up. The program object holds
// the record; each object that uses a service is handed that one service from here.
#pragma once

namespace mob {

class IRegistry;
class IScreen;
class IDataFiles;
class IJournalFiles;
class IHiddenWindowHost;
class IClipChain;
class IHotkeyRegistrar;
class IAnsiCase;
class IWindowSystem;
class IKeyInput;
class ITrayShell;

struct TPlatform {
    IRegistry* Registry = nullptr;
    // The data files, and the journal's file kept open for appending.
    IDataFiles* DataFiles = nullptr;
    IJournalFiles* JournalFiles = nullptr;
    IScreen* Screen = nullptr;
    // The shared hidden window's host, and the clipboard viewer chain (none: no chain).
    IHiddenWindowHost* HiddenWindowHost = nullptr;
    IClipChain* ClipChain = nullptr;
    // The system's hotkey registration; with none, every registration fails.
    IHotkeyRegistrar* HotkeyRegistrar = nullptr;
    IAnsiCase* AnsiCase = nullptr;
    IWindowSystem* WindowSystem = nullptr;
    IKeyInput* KeyInput = nullptr;
    ITrayShell* TrayShell = nullptr;
};

} // namespace mob
