// The Application: start-up, the countdown, and the change requests.
#include "tapestro/application.h"

#include "tapestro/tapestro.h"

namespace {

// Set while a change runs. Its message box ("NO bitmaps") runs a nested loop
// in which more requests arrive: ticks that find the change due again, a
// second copy, the menu, drops, other programs. None of them starts another
// change, so there is never more than one such box.
bool changeRunning = false;
// Set while the "Cannot allocate timer!" box is up.
bool askingForTimer = false;

}  // namespace

// Runs change, then starts the countdown again; nothing while a change runs.
template <typename Change>
void Application::changeOnce(Change change)
{
    if (changeRunning)
        return;
    changeRunning = true;
    change();
    changeRunning = false;
    resetCounter();
}

Application::Application(HWND hWnd_, const CREATESTRUCT* create)
{
    hWnd = hWnd_;
    hInstance = create ? create->hInstance : 0;
    autoInterval = 1800000;
    autoChange = 1;
    timerId = 0;
    resetCounter();
    helpUsed = 0;
    hSettingsDlg = 0;
    DragAcceptFiles(hWnd, TRUE);
    paperChanger = new PaperChanger;
    readINI(autoInterval, autoChange);
    knownInterval = autoInterval;
    knownAutoChange = autoChange;
    updateTimer(autoChange);
    modifyMenu();
}

void Application::resetCounter() { lastChangeTick = GetTickCount(); }

void Application::updateTimer(int on)
{
    if (on == 1) {
        // A request while the box below is up leaves the answer to it.
        if (timerId != 0 || askingForTimer)
            return;
        askingForTimer = true;
        while ((timerId = SetTimer(hWnd, CHANGE_TIMER_ID, CHANGE_TIMER_PERIOD, nullptr)) == 0) {
            if (MessageBox(hWnd, "Cannot allocate timer!", "Tapestro", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
                break;
        }
        askingForTimer = false;
    } else if (timerId != 0) {
        KillTimer(hWnd, CHANGE_TIMER_ID);
        timerId = 0;
    }
}

LONG Application::WMTimerTick(int, long)
{
    const DWORD now = GetTickCount();
    // A tick count below the last change means the count has wrapped.
    if (lastChangeTick > now || now - lastChangeTick > autoInterval - 25000)
        changeOnce([this] { paperChanger->Randomize(); });
    return 0;
}

LONG Application::WMQueryOpen(int, long)
{
    changeOnce([this] { paperChanger->Randomize(); });
    return 0;
}

LONG Application::WMRandomize(int, long)
{
    changeOnce([this] { paperChanger->Randomize(); });
    return 0;
}

LONG Application::WMChangePaper(int, long lParam)
{
    changeOnce([this, lParam] { paperChanger->Change(reinterpret_cast<char*>(lParam)); });
    return 0;
}

LONG Application::WMDropFiles(int hDrop, long)
{
    changeOnce([this, hDrop] { paperChanger->DropChange(static_cast<HDROP>(hDrop)); });
    DragFinish(static_cast<HDROP>(hDrop));
    return 0;
}

LONG Application::WMINIChange(int, long)
{
    // Only settings stored by someone else count: our own announcement of a
    // new wallpaper must not undo settings chosen with OK but not yet saved.
    DWORD interval = knownInterval;
    int change = knownAutoChange;
    readINI(interval, change);
    if (interval != knownInterval || change != knownAutoChange) {
        knownInterval = autoInterval = interval;
        knownAutoChange = autoChange = change;
    }
    updateTimer(autoChange);
    char* path = paperChanger->SetCurPaper();
    if (hSettingsDlg != 0)
        SendMessage(hSettingsDlg, WM_NEWNAME, 0, reinterpret_cast<LPARAM>(path));
    return 0;
}

void Application::WMSettingsUp(unsigned hDlg)
{
    // Only the dialog that settingsDialog() is opening announces itself.
    if (!settingsAnnounced(static_cast<HWND>(hDlg)))
        return;
    hSettingsDlg = static_cast<HWND>(hDlg);
    PostMessage(hSettingsDlg, WM_SETVALUES, static_cast<WPARAM>(autoChange), static_cast<LPARAM>(autoInterval));
}

void Application::UpdateValues(int flag, DWORD ms)
{
    if (flag != autoChange) {
        autoChange = flag;
        updateTimer(flag);
    }
    if (ms != autoInterval) {
        autoInterval = ms;
        resetCounter();
    }
}

void Application::ShutDownWindow()
{
    delete paperChanger;
    paperChanger = nullptr;
    if (helpUsed == 1)
        WinHelp(hWnd, "TAPESTRO.HLP", HELP_QUIT, 0);
    updateTimer(0);
    DragAcceptFiles(hWnd, FALSE);
}
