// The global hotkeys: six commands, each with at most one key combination registered with
// the system on the shared hidden window, so that they work in every application. The
// assignments live in "UsrHtKey.200" (else the defaults of "DefHtKey.200").
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/bwindow.h"
#include "base/datafile.h"
#include "base/nodelist.h"
#include "base/saveoutcome.h"
#include "keys/hotkeyreg.h"

namespace mob {

// The hotkey commands; also the identifiers given to the system.
inline constexpr std::int32_t FirstHotkeyId = 1001;
inline constexpr std::int32_t LastHotkeyId = 1006;

// One hotkey; Key is its command number and its identifier with the system.
class TBHotkey : public TSmartNode {
  public:
    TBHotkey() = default;
    TBHotkey(std::int32_t command, std::uint16_t code, std::uint8_t shift)
        : KeyCode(code), Shift(shift) {
        Key = command;
    }

    std::uint16_t KeyCode = 0;
    std::uint8_t Shift = 0;
    // The system accepted this node's registration and it has not been taken back.
    bool Registered = false;
};

// Whether a record may be offered to the system at all: one of the six commands, with a
// key code RegisterHotKey can take. Any other record (a damaged or foreign file) is kept
// and saved back as it is, but never takes a key away from other programs.
bool IsRegistrableHotkey(std::int32_t command, std::uint16_t code);

class THotkeyList;

// The hotkey list's member of the shared hidden window: it hands WM_HOTKEY to its hotkey
// list and lets every message go on to the other members.
class THotkeyWnd : public TBWindow {
  public:
    THotkeyWnd(IHiddenWindowHost& host, THotkeyList& list) : TBWindow(host), list_(list) {}
    LResult WndProc(Hwnd wnd, UInt message, WParam wParam, LParam lParam, bool& handled) override;

  private:
    THotkeyList& list_;
};

class THotkeyList : public TSmartList {
  public:
    // Joins the host's hidden window; the keys are registered through the registrar (with
    // none, every registration fails).
    THotkeyList(IHiddenWindowHost& host, IHotkeyRegistrar* registrar);
    // Leaves the hidden window; the registrations end with it (or with the process).
    ~THotkeyList() override;

    // A registered combination was pressed.
    virtual void OnHotkey(std::int32_t id) {}

    // Appends the node and registers it when it may hold a registration: a registrable
    // record (IsRegistrableHotkey) that is the first of its command in the list, the
    // modifiers taken from the three flags of its shift state. True when the system
    // accepted it; a refused node stays in the list, unregistered.
    bool AddHotKey(std::unique_ptr<TBHotkey> node);
    // Gives back the node's registration, if it holds one, then frees the node. A later
    // node of the same command, now the first, takes over the registration.
    void DeleteHotKey(TBHotkey* node);

    // The nodes that should hold a registration but do not (refused by the system, or no
    // hidden window), in list order.
    std::vector<const TBHotkey*> UnregisteredHotkeys() const;

    THotkeyWnd* HotkeyWnd() const { return wnd_.get(); }

  protected:
    // Registers a node of this list if it may hold a registration; sets Registered.
    bool Register(TBHotkey& node);
    IHotkeyRegistrar* Registrar() const { return registrar_; }

  private:
    bool MayRegister(const TBHotkey& node) const;
    IHotkeyRegistrar* registrar_;
    std::unique_ptr<THotkeyWnd> wnd_;
};

class TSmartHotkeyList : public THotkeyList {
  public:
    using THotkeyList::THotkeyList;
    void OnHotkey(std::int32_t id) override {}

    // A new assignment from the property dialog: the command's node that now counts. It
    // goes before any older node of the same command, which gives up its registration, so
    // that the new key is the one registered now and after the next start. False when it
    // could not be registered; the node stays either way.
    bool SetHotKey(std::int32_t command, std::uint16_t code, std::uint8_t shift);
    // Seven bytes per node, in list order, every node as it is.
    TSaveOutcome Save(IDataFiles& files, const char* fileName);
    // Appends and registers the file's whole records; a cut tail is left out, so the next
    // save writes whole records only. A missing or unreadable file adds nothing.
    void Load(IDataFiles& files, const char* fileName);

    TBHotkey* HeadNode() const { return NodeAt<TBHotkey>(Head); }
};

inline constexpr const char* UserHotkeyFileName = "UsrHtKey.200";
inline constexpr const char* DefaultHotkeyFileName = "DefHtKey.200";

// Start-up's choice: the user's file whenever it exists, even empty, else the defaults.
void LoadHotkeys(IDataFiles& files, TSmartHotkeyList& list);

} // namespace mob
