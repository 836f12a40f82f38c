// The program-wide objects: single references, created once during start-up and freed once
// during shut-down by the main form, in a fixed order.
#pragma once

#include "app/application.h"
#include "clip/cliplist.h"
#include "clip/cliptext.h"
#include "place/hooklib.h"
#include "place/wndpos.h"

namespace mob {

class TMainForm;
class TTaskTray;

extern IApplication* Application;
extern IHookLib* HookLib;

extern TMainForm* MainForm;
extern TClipText* ClipText;
extern TClipVw1* ClipVw;
extern TClipList* ClipList;
extern TReserveList* ReserveList;
extern TTaskTray* TaskTray;
// Every change of the two lists on its way to the disk; none before start-up.
extern TJournal* Journal;

} // namespace mob
