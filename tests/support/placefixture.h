// The list window over in-memory controls, with its start-up bounds but without the rest
// of start-up, and an in-memory registry: enough for the stored options.
#pragma once

#include <gtest/gtest.h>

#include "app/mainform.h"
#include "place/registry.h"
#include "place/wndpos.h"
#include "support/fakeregistry.h"
#include "support/fakes.h"
#include "ui/memui.h"

namespace mob::test {

class PlaceTest : public ::testing::Test {
  protected:
    PlaceTest()
        : FormWnd(Focus, FakeHwnd(1)), ClipBox(Focus, FakeHwnd(2)), Memo(Focus, FakeHwnd(3)),
          ReserveBox(Focus, FakeHwnd(4)) {
        FormWnd.SetLeft(150);
        FormWnd.SetTop(150);
        FormWnd.SetWidth(131);
        FormWnd.SetHeight(205);
        MainForm = new TMainForm(FormWnd, ClipBox, Memo, ReserveBox);
        SetRegistry(&Reg);
        WndPos = TWndPos{};
    }

    ~PlaceTest() override {
        delete MainForm;
        MainForm = nullptr;
        SetRegistry(nullptr);
        WndPos = TWndPos{};
    }

    FakeRegistry Reg;
    TMemFocus Focus;
    TMemForm FormWnd;
    TMemListBox ClipBox;
    TMemMemo Memo;
    TMemListBox ReserveBox;
};

} // namespace mob::test
