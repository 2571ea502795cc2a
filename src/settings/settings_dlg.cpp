/*
 * Fills the settings dialog's controls, reads them back and reports the user's choices to the main
 * window. The constructor announces the dialog, the main window replies with the settings, which
 * reach SetValues, and on OK SendValues returns them. The interval travels in milliseconds but is
 * shown as a count in the unit held in units, so GetTime and SetTime both depend on that member.
 * The wallpaper's full path is kept besides the bare name on show, because Browse starts in its
 * directory.
 */
#include "settings/settings_dlg.h"

#include <initializer_list>

#include "changer/dos_path.h"
#include "changer/picture_types.h"
#include "settings/interval.h"
#include "tapestro/resource_ids.h"
#include "tapestro/tapestro.h"

SettingsDlg* theSettingsDlg = nullptr;

namespace {

// The unit for a count: those outside the tables read as minutes.
int knownUnit(int units) { return units >= 0 && units < UNIT_COUNT ? units : UNITS_MINUTES; }

}  // namespace

SettingsDlg::SettingsDlg(HWND hDlg_)
{
    hDlg = hDlg_;
    units = UNITS_MINUTES;
    paperPath[0] = '\0';
    for (const char* item : {"minutes", "hours", "days"})
        SendDlgItemMessage(hDlg, IDC_UNITS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    NewName(nullptr);
    hParent = GetParent(hDlg);
    // The reply, WM_SETVALUES, is posted rather than sent: the dialog procedure sets
    // theSettingsDlg only after this constructor returns, and until then it ignores messages that
    // need the object.
    SendMessage(hParent, WM_SETTINGSUP, hDlg, 0);
}

void SettingsDlg::NewName(char* path)
{
    char stored[MAXPATH];
    if (!path) {
        GetProfileString("Desktop", "wallpaper", "", stored, sizeof stored);
        path = stored;
    }
    lstrcpy(paperPath, path);
    char name[MAXFILE];
    char ext[MAXEXT];
    splitPath(paperPath, nullptr, nullptr, name, ext);
    char shown[MAXPATH];
    joinPath(shown, nullptr, nullptr, name, ext);
    SetDlgItemText(hDlg, IDC_PAPERNAME, shown);
}

void SettingsDlg::CheckRadio(unsigned id)
{
    CheckRadioButton(hDlg, IDC_ON, IDC_OFF, static_cast<int>(id));
    const BOOL on = id == IDC_ON;
    for (int control : {IDC_TIMELABEL, IDC_TIME, IDC_UNITS})
        EnableWindow(GetDlgItem(hDlg, control), on);
}

void SettingsDlg::SetValues(int flag, DWORD ms)
{
    SetTime(ms, -1);
    CheckRadio(flag == 0 ? IDC_OFF : IDC_ON);
}

void SettingsDlg::SendValues()
{
    SendMessage(hParent, WM_UPDATEVALUES, static_cast<WPARAM>(IsDlgButtonChecked(hDlg, IDC_ON)),
                static_cast<LPARAM>(GetTime()));
}

void SettingsDlg::Browse()
{
    // Bitmaps first; with more kinds taken, a filter for every one of them.
    // The rest of the buffer is NULs, so the list ends after the last pair.
    const PictureTypes types;
    char filter[64] = "Bitmap Files (*.BMP)\0*.bmp\0";
    if (types.MoreThanBitmaps()) {
        char pattern[PictureTypes::patternSize];
        types.Pattern(pattern);
        // sizeof counts the closing NUL, so this is 27, the offset just past the first pair;
        // "Pictures" goes there and its pattern at 36.
        const int bitmaps = sizeof "Bitmap Files (*.BMP)\0*.bmp";
        lstrcpy(filter + bitmaps, "Pictures");
        lstrcpy(filter + bitmaps + sizeof "Pictures", pattern);
    }
    char drive[MAXDRIVE];
    char dir[MAXDIR];
    splitPath(paperPath, drive, dir, nullptr, nullptr);
    char initialDir[MAXPATH];
    joinPath(initialDir, drive, dir, nullptr, nullptr);
    if (const int length = lstrlen(initialDir))
        initialDir[length - 1] = '\0';

    char file[128] = "*.bmp";
    OPENFILENAME ofn {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hDlg;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = initialDir;
    ofn.lpstrTitle = "Wallpaper Bitmap";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    ofn.lpstrDefExt = "BMP";
    if (!GetOpenFileName(&ofn))
        return;
    // A file of another kind goes on when it is a picture taken.
    char ext[MAXEXT];
    splitPath(file, nullptr, nullptr, nullptr, ext);
    AnsiUpper(ext);
    // Sent, not posted, since file lives only until Browse returns.
    if (!(ofn.Flags & OFN_EXTENSIONDIFFERENT) || types.Takes(ext))
        SendMessage(hParent, WM_CHANGEPAPER, 0, reinterpret_cast<LPARAM>(file));
}

DWORD SettingsDlg::GetTime()
{
    char text[16];
    GetDlgItemText(hDlg, IDC_TIME, text, sizeof text);
    const int unit = knownUnit(units);
    DWORD count = static_cast<DWORD>(parseCount(text));
    // A negative entry is a huge unsigned count and so the largest.
    if (count > largestCount[unit])
        count = largestCount[unit];
    // An empty entry or 0 counts as 1.
    if (count < 1)
        count = 1;
    // An entry of 50 days was cut to 45, which gives 3888000000 ms and still fits a 32-bit DWORD.
    return count * (minutesPerUnit[unit] * 60000);
}

void SettingsDlg::SetTime(DWORD ms, int unit)
{
    const DWORD minutes = ms / 60000;
    // Picks the largest unit that divides evenly: 120 minutes show as 2 hours, 90 stay minutes.
    if (unit == -1)
        units = minutes % 1440 == 0 ? UNITS_DAYS : minutes % 60 == 0 ? UNITS_HOURS : UNITS_MINUTES;
    const int shown = knownUnit(units);
    // The division drops the remainder: 90 minutes shown in hours become 1.
    DWORD count = minutes / minutesPerUnit[shown];
    if (count < 1)
        count = 1;
    else if (count > largestCount[shown])
        count = largestCount[shown];
    char text[16];
    wsprintf(text, "%lu", count);
    SetDlgItemText(hDlg, IDC_TIME, text);
    SendDlgItemMessage(hDlg, IDC_UNITS, CB_SETCURSEL, static_cast<WPARAM>(units), 0);
}

void SettingsDlg::ChangeUnits()
{
    // Read before units changes, as the text still counts in the old unit.
    const DWORD ms = GetTime();
    units = static_cast<int>(SendDlgItemMessage(hDlg, IDC_UNITS, CB_GETCURSEL, 0, 0));
    // With nothing selected CB_GETCURSEL gives -1, which makes SetTime choose the unit itself.
    SetTime(ms, units);
}
