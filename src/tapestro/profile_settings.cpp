// The Application's settings in the profile's section "Tapestro":
// AutoChange=On|Off and AutoInterval=<minutes>.
#include "tapestro/application.h"

namespace {

const char* onOff(int autoChange) { return autoChange == 1 ? "On" : "Off"; }

// Set while one of the boxes below is up: a second request (another program
// may ask for Save Setup or a close as often as it likes) opens no other.
bool cannotSaveBoxUp = false;
bool saveQuestionUp = false;

}  // namespace

void Application::readINI(DWORD& interval, int& autoChange_)
{
    const UINT minutes = GetProfileInt("Tapestro", "AutoInterval", static_cast<UINT>(interval / 60000));
    interval = static_cast<DWORD>(minutes) * 60000;
    char buffer[32];
    GetProfileString("Tapestro", "AutoChange", onOff(autoChange_), buffer, sizeof buffer);
    autoChange_ = lstrcmp(buffer, "Off") == 0 ? 0 : 1;
}

void Application::saveSetup()
{
    char minutes[8];
    wsprintf(minutes, "%u", static_cast<UINT>(autoInterval / 60000));
    BOOL saved = WriteProfileString("Tapestro", "AutoChange", onOff(autoChange));
    saved &= WriteProfileString("Tapestro", "AutoInterval", minutes);
    if (saved) {
        knownInterval = autoInterval;
        knownAutoChange = autoChange;
        return;
    }
    // A profile that cannot be written must not pass for saved settings.
    if (cannotSaveBoxUp)
        return;
    cannotSaveBoxUp = true;
    MessageBox(hWnd, "Cannot save the settings in WIN.INI!", "Tapestro", MB_OK | MB_ICONEXCLAMATION);
    cannotSaveBoxUp = false;
}

int Application::askToSave()
{
    DWORD storedInterval = 1800000;
    int storedAutoChange = 1;
    readINI(storedInterval, storedAutoChange);
    if (autoInterval == storedInterval && autoChange == storedAutoChange)
        return IDNO;

    char text[128];
    wsprintf(text, "Save Tapestro settings?\n\n   AutoChange: %s\n   AutoInterval: %u mins", onOff(autoChange),
             static_cast<UINT>(autoInterval / 60000));
    MessageBeep(MB_ICONQUESTION);
    int answer = MessageBox(hWnd, text, "Settings Have Changed", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        saveSetup();
        // Settings that did not reach the profile keep the program running.
        readINI(storedInterval, storedAutoChange);
        if (autoInterval != storedInterval || autoChange != storedAutoChange)
            answer = IDCANCEL;
    }
    return answer;
}

int Application::CanClose()
{
    // A close asked for while the question is up waits for its answer.
    if (saveQuestionUp)
        return 0;
    saveQuestionUp = true;
    const int answer = askToSave();
    saveQuestionUp = false;
    return answer == IDCANCEL ? 0 : 1;
}
