// Numbers of the dialog templates in res/ and of their controls.
#pragma once

#define IDD_ABOUT 101
#define IDD_SETTINGS 102

// The About box.
#define IDC_LOGO 69

// The settings dialog.
#define IDC_PAPERNAME 10
#define IDC_ON 11
#define IDC_OFF 12
#define IDC_TIMELABEL 13
#define IDC_TIME 14
#define IDC_RANDOMIZE 15
#define IDC_BROWSE 16
#define IDC_UNITS 17
#define IDC_AUTOGROUP 18
#define IDC_HELPBTN 19
