// MobHook.dll with the real system hook: switched on for a window of this program, it reports
// the activation of another program's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hook/mobhook.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::ChildProcess;
using test::win::PumpUntil;
using test::win::TestWindow;

constexpr UINT WmHookWindow = 0x081B;

// A window that collects what the hook reports to it.
class ReportWindow {
  public:
    ReportWindow()
        : wnd_([this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
              if (message != WmHookWindow) return false;
              Reported.push_back(reinterpret_cast<HWND>(wParam));
              result = 0;
              return true;
          }) {}
    HWND Wnd() const { return wnd_.Wnd(); }
    bool Saw(HWND wnd) const {
        return std::find(Reported.begin(), Reported.end(), wnd) != Reported.end();
    }
    std::vector<HWND> Reported;

  private:
    TestWindow wnd_;
};

// Another process with one ordinary window, shown and activated.
class Peer {
  public:
    Peer() { started_ = process_.Start(test::win::ExePath(), L"--peer-window", L""); }
    // Ended by termination: a closed window would make Wine's X11 driver wait for a window
    // manager that a virtual display does not have.
    ~Peer() = default;
    bool Started() const { return started_; }
    // Its window, once it exists.
    HWND Wnd() {
        if (!wnd_) wnd_ = test::win::WindowOf(process_.Pid(), test::win::PeerWindowClass);
        return wnd_;
    }

  private:
    ChildProcess process_;
    bool started_ = false;
    HWND wnd_ = nullptr;
};

TEST(MobHook, InstallAndUnInstallReportTheirOutcome) {
    TestWindow target;
    EXPECT_FALSE(UnInstallHook()) << "nothing was installed";
    EXPECT_FALSE(InstallHook(nullptr));
    ASSERT_TRUE(InstallHook(target.Wnd()));
    EXPECT_TRUE(UnInstallHook());
    EXPECT_FALSE(UnInstallHook()) << "already uninstalled";
    // And once more: an uninstall leaves nothing behind that would refuse the next install.
    ASSERT_TRUE(InstallHook(target.Wnd()));
    EXPECT_TRUE(UnInstallHook());
}

TEST(MobHook, ReportsTheActivationOfAnotherProgramsWindowUntilUninstalled) {
    ReportWindow target;
    ASSERT_TRUE(InstallHook(target.Wnd()));
    bool installed = true;
    struct Guard {
        bool& Installed;
        ~Guard() {
            if (Installed) UnInstallHook();
        }
    } guard{installed};

    Peer peer;
    ASSERT_TRUE(peer.Started());
    EXPECT_TRUE(PumpUntil([&] { return peer.Wnd() && target.Saw(peer.Wnd()); }))
        << "the peer's window was never reported";

    installed = false;
    EXPECT_TRUE(UnInstallHook());

    // Once the next peer's window is in front, a report of it would already be waiting.
    Peer later;
    ASSERT_TRUE(later.Started());
    ASSERT_TRUE(PumpUntil([&] { return later.Wnd() && GetForegroundWindow() == later.Wnd(); }));
    test::win::PumpPending();
    EXPECT_FALSE(target.Saw(later.Wnd()));
}

} // namespace
} // namespace mob
