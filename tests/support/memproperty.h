// The property dialog and the about box over in-memory controls, made from the same layouts
// as the real dialogs: every control of the layout by its name, of its kind, with its
// caption, design width and visibility; the radio buttons of one group box uncheck each
// other; nothing checked.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "res/dialogs.h"
#include "support/fakes.h"
#include "support/memdialogs.h"

namespace mob::test {

class MemDialog : public TDialogControls {
  public:
    // The form's handle is FakeHwnd(firstHandle), the controls' the ones after it.
    MemDialog(const res::DialogSpec& spec, int firstHandle) : Form(Focus, FakeHwnd(firstHandle)) {
        Form.SetWidth(spec.ClientWidth + TMemForm::FrameWidth);
        Form.SetHeight(spec.ClientHeight + TMemForm::FrameHeight);
        int handle = firstHandle;
        for (const res::DialogControlSpec& c : spec.Controls) {
            using K = res::DialogControlKind;
            const Hwnd wnd = FakeHwnd(++handle);
            std::unique_ptr<TControl> control;
            switch (c.Kind) {
            case K::PageControl:
                control = std::make_unique<TMemPageControl>(Focus, wnd);
                break;
            case K::RadioButton:
                control = std::make_unique<TMemCheckable>(Focus, wnd, &GroupOf(c.Parent));
                break;
            case K::CheckBox:
                control = std::make_unique<TMemCheckable>(Focus, wnd);
                break;
            case K::ListBox:
                control = std::make_unique<TMemChoiceList>(Focus, wnd, c.Width);
                break;
            case K::Edit:
                control = std::make_unique<TMemEdit>(Focus, wnd);
                break;
            case K::Label:
                control = std::make_unique<TMemLabel>(Focus, wnd, Utf8Text(c.Caption));
                break;
            case K::Button:
                control = std::make_unique<TMemButton>(Focus, wnd);
                break;
            case K::Page:
            case K::GroupBox:
            case K::Shape:
                break;
            }
            if (!control) continue;
            control->SetVisible(c.Visible);
            controls_.push_back({c.Name, std::move(control)});
        }
    }
    MemDialog(const MemDialog&) = delete;
    MemDialog& operator=(const MemDialog&) = delete;

    TForm& DialogForm() override { return *host_; }
    TControl* FindControl(std::string_view name) override {
        for (const Named& c : controls_)
            if (c.Name == name) return c.Control.get();
        return nullptr;
    }
    // The window the dialog's rules see in place of Form, one that runs their show and hide.
    void HostIn(TForm& host) { host_ = &host; }

    // The controls as a test plays the user with them.
    TMemCheckable& Check(std::string_view name) const { return Get<TMemCheckable>(name); }
    TMemChoiceList& List(std::string_view name) const { return Get<TMemChoiceList>(name); }
    TMemEdit& Edit(std::string_view name) const { return Get<TMemEdit>(name); }
    TMemLabel& Label(std::string_view name) const { return Get<TMemLabel>(name); }
    TMemButton& Button(std::string_view name) const { return Get<TMemButton>(name); }
    TMemPageControl& Tabs(std::string_view name) const { return Get<TMemPageControl>(name); }
    // The radio buttons held by that group box.
    const TMemRadioGroup& Group(std::string_view name) const {
        for (const auto& g : groups_)
            if (g.Parent == name) return *g.Group;
        throw std::logic_error("no radio group in " + std::string(name));
    }

    TMemFocus Focus;
    TMemForm Form;

  private:
    struct Named {
        std::string Name;
        std::unique_ptr<TControl> Control;
    };
    struct Grouped {
        std::string Parent;
        std::unique_ptr<TMemRadioGroup> Group;
    };

    template <class T> T& Get(std::string_view name) const {
        for (const Named& c : controls_)
            if (c.Name == name)
                if (T* control = dynamic_cast<T*>(c.Control.get())) return *control;
        throw std::logic_error("no in-memory control of that kind: " + std::string(name));
    }
    // As the real dialog groups them: by the group box or page that holds them.
    TMemRadioGroup& GroupOf(const char* parent) {
        const std::string name = parent ? parent : "";
        for (const Grouped& g : groups_)
            if (g.Parent == name) return *g.Group;
        groups_.push_back({name, std::make_unique<TMemRadioGroup>()});
        return *groups_.back().Group;
    }

    std::vector<Grouped> groups_;
    std::vector<Named> controls_;
    TForm* host_ = &Form;
};

class MemPropertyDialog : public MemDialog {
  public:
    MemPropertyDialog() : MemDialog(res::PropertyFormSpec(), 500) {}
};

class MemAboutDialog : public MemDialog {
  public:
    MemAboutDialog() : MemDialog(res::AboutFormSpec(), 600) {}
};

} // namespace mob::test
