// The Application: start-up, the countdown, and the change requests.
#include "tapestro/application.h"

#include "tapestro/tapestro.h"

namespace {

// Set while a timer-driven change runs. Its message box ("NO bitmaps") runs a
// nested loop in which the next ticks find the change due again; they wait
// for the first change to finish instead of opening box after box.
bool timerChangeRunning = false;

}  // namespace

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
    updateTimer(autoChange);
    modifyMenu();
}

void Application::resetCounter() { lastChangeTick = GetTickCount(); }

void Application::updateTimer(int on)
{
    if (on == 1) {
        if (timerId != 0)
            return;
        while ((timerId = SetTimer(hWnd, CHANGE_TIMER_ID, CHANGE_TIMER_PERIOD, nullptr)) == 0) {
            if (MessageBox(hWnd, "Cannot allocate timer!", "Tapestro", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
                return;
        }
    } else if (timerId != 0) {
        KillTimer(hWnd, CHANGE_TIMER_ID);
        timerId = 0;
    }
}

LONG Application::WMTimerTick(int, long)
{
    if (timerChangeRunning)
        return 0;
    const DWORD now = GetTickCount();
    // A tick count below the last change means the count has wrapped.
    if (lastChangeTick > now || now - lastChangeTick > autoInterval - 25000) {
        timerChangeRunning = true;
        paperChanger->Randomize();
        timerChangeRunning = false;
        resetCounter();
    }
    return 0;
}

LONG Application::WMQueryOpen(int, long)
{
    paperChanger->Randomize();
    resetCounter();
    return 0;
}

LONG Application::WMRandomize(int, long)
{
    paperChanger->Randomize();
    resetCounter();
    return 0;
}

LONG Application::WMChangePaper(int, long lParam)
{
    paperChanger->Change(reinterpret_cast<char*>(lParam));
    resetCounter();
    return 0;
}

LONG Application::WMDropFiles(int hDrop, long)
{
    paperChanger->DropChange(static_cast<HDROP>(hDrop));
    DragFinish(static_cast<HDROP>(hDrop));
    resetCounter();
    return 0;
}

LONG Application::WMINIChange(int, long)
{
    readINI(autoInterval, autoChange);
    updateTimer(autoChange);
    char* path = paperChanger->SetCurPaper();
    if (hSettingsDlg != 0)
        SendMessage(hSettingsDlg, WM_NEWNAME, 0, reinterpret_cast<LPARAM>(path));
    return 0;
}

void Application::WMSettingsUp(unsigned hDlg)
{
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
