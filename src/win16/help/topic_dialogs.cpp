// The Search and History dialogs: templates made in memory, run by the
// dialog manager over the viewer.
#include "help/topic_dialogs.h"

#include <algorithm>
#include <map>
#include <string>

#include "driver.h"
#include "kernel/ascii_case.h"
#include "user/dialog.h"
#include "user/dialog_template.h"

namespace win16::help {

namespace {

// LBS_NOTIFY makes a list send the LBN_SELCHANGE and LBN_DBLCLK codes the procedures below act on.
// LBS_SORT is left out because a row's number is used as an index into keywords or shown, so rows
// must keep the order they were added in.
constexpr DWORD list_style = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;

// What a dialog chooses from, handed to its procedure through WM_INITDIALOG.
struct Choice {
    // Borrowed from the caller, which stays blocked in the modal dialog while this is in use.
    const HelpFile* file = nullptr;
    std::vector<std::pair<std::string, std::vector<std::size_t>>> keywords;  // sorted, each with its topics
    // Row n of the topic list is shown[n]. History fills it before the dialog opens, Search each
    // time show_topics runs.
    std::vector<std::size_t> shown;  // the topics in the dialog's topic list
    // Stays empty unless end_with finds a valid row, so Cancel needs no code to clear it.
    std::optional<std::size_t> chosen;
};

// Finds the Choice for a dialog's later messages, since only WM_INITDIALOG carries the pointer.
// The entries point at locals of search_dialog and history_dialog, so run has to remove them
// before those return.
std::map<HWND, Choice*> g_choices;

// Replaces a list's rows and selects the first. With no lines nothing gets selected, and
// LB_GETCURSEL then gives a negative index, which the callers check for.
void fill(HWND list, const std::vector<std::string>& lines)
{
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessage(list, LB_SETCURSEL, 0, 0);
}

// The topics of the keyword selected go into the lower list.
void show_topics(HWND hDlg, Choice& choice)
{
    const int keyword = static_cast<int>(SendDlgItemMessage(hDlg, search_keywords_id, LB_GETCURSEL, 0, 0));
    if (keyword < 0 || keyword >= static_cast<int>(choice.keywords.size()))
        return;
    // Copied together with refilling the list, so that end_with maps the selected row to the right
    // topic. Changing the keyword alone leaves both as they were.
    choice.shown = choice.keywords[static_cast<std::size_t>(keyword)].second;
    std::vector<std::string> titles;
    for (std::size_t topic : choice.shown)
        titles.push_back(choice.file->topics[topic].title);
    fill(GetDlgItem(hDlg, search_topics_id), titles);
    // Go To starts disabled, as the topic list is empty until a keyword's topics are shown.
    EnableWindow(GetDlgItem(hDlg, search_go_id), TRUE);
    // Enter now goes to the topic selected.
    SendMessage(hDlg, DM_SETDEFID, search_go_id, 0);
}

// Another keyword: Enter shows its topics first.
void keyword_changed(HWND hDlg) { SendMessage(hDlg, DM_SETDEFID, search_show_id, 0); }

// Typing selects the first keyword that starts with what was typed.
void follow_typing(HWND hDlg, const Choice& choice)
{
    // Holds 63 characters and the terminator; anything typed beyond that is cut off and plays no
    // part in the match.
    char typed[64];
    GetDlgItemText(hDlg, search_word_id, typed, sizeof typed);
    const std::string_view prefix = typed;
    for (std::size_t i = 0; i < choice.keywords.size(); ++i) {
        const std::string& keyword = choice.keywords[i].first;
        // The size test keeps a keyword shorter than the typed text from matching. With "Paste",
        // "Print" and "Program" listed, typing "pr" selects "Print". An empty field matches the
        // first keyword, and when nothing matches the selection stays where it was.
        if (keyword.size() >= prefix.size() && equal_ignoring_ascii_case(keyword.substr(0, prefix.size()), prefix)) {
            SendDlgItemMessage(hDlg, search_keywords_id, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
}

// Turns the selected row into the result and closes the dialog. Without a valid row nothing is
// chosen and the dialog ends as if cancelled. The caller gets its answer from choice.chosen, not
// from the code given to EndDialog.
void end_with(HWND hDlg, Choice& choice, HWND list)
{
    const int index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (index >= 0 && index < static_cast<int>(choice.shown.size()))
        choice.chosen = choice.shown[static_cast<std::size_t>(index)];
    EndDialog(hDlg, choice.chosen ? IDOK : IDCANCEL);
}

BOOL CALLBACK search_procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        Choice& choice = *reinterpret_cast<Choice*>(lParam);
        g_choices[hDlg] = &choice;
        std::vector<std::string> words;
        for (const auto& [keyword, topics] : choice.keywords)
            words.push_back(keyword);
        fill(GetDlgItem(hDlg, search_keywords_id), words);
        EnableWindow(GetDlgItem(hDlg, search_go_id), FALSE);
        SetFocus(GetDlgItem(hDlg, search_word_id));
        // FALSE tells the dialog manager to keep the focus just set; TRUE would let it pick the
        // control itself.
        return FALSE;
    }
    const auto it = g_choices.find(hDlg);
    // Messages that arrive before WM_INITDIALOG have no entry yet; FALSE leaves them to the dialog
    // manager.
    if (it == g_choices.end() || message != WM_COMMAND)
        return FALSE;
    Choice& choice = *it->second;
    // In 16-bit WM_COMMAND the control's id is wParam, and the notification code is the high word
    // of lParam.
    const WORD code = HIWORD(lParam);
    switch (wParam) {
    case search_word_id:
        if (code == EN_CHANGE) {
            follow_typing(hDlg, choice);
            // Selecting a row with LB_SETCURSEL sends no LBN_SELCHANGE, so the default button has
            // to be set back to Show Topics here.
            keyword_changed(hDlg);
        }
        return TRUE;
    case search_keywords_id:
        if (code == LBN_DBLCLK)
            show_topics(hDlg, choice);
        else if (code == LBN_SELCHANGE)
            keyword_changed(hDlg);
        return TRUE;
    case search_show_id:
        show_topics(hDlg, choice);
        return TRUE;
    case search_topics_id:
        if (code == LBN_DBLCLK)
            end_with(hDlg, choice, GetDlgItem(hDlg, search_topics_id));
        return TRUE;
    case search_go_id:
        end_with(hDlg, choice, GetDlgItem(hDlg, search_topics_id));
        return TRUE;
    case IDCANCEL:
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CALLBACK history_procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        Choice& choice = *reinterpret_cast<Choice*>(lParam);
        g_choices[hDlg] = &choice;
        std::vector<std::string> titles;
        for (std::size_t topic : choice.shown)
            titles.push_back(choice.file->topics[topic].title);
        fill(GetDlgItem(hDlg, history_list_id), titles);
        SetFocus(GetDlgItem(hDlg, history_list_id));
        return FALSE;
    }
    const auto it = g_choices.find(hDlg);
    if (it == g_choices.end() || message != WM_COMMAND)
        return FALSE;
    if ((wParam == history_list_id && HIWORD(lParam) == LBN_DBLCLK) || wParam == IDOK)
        end_with(hDlg, *it->second, GetDlgItem(hDlg, history_list_id));
    else if (wParam == IDCANCEL)
        EndDialog(hDlg, IDCANCEL);
    return TRUE;
}

std::optional<std::size_t> run(DialogTemplate layout, HWND owner, DLGPROC procedure, Choice& choice)
{
    // DS_ABSALIGN makes the template's position relative to the screen rather than the owner,
    // matching the centring on the screen size below.
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    centre_dialog(layout, driver().screen_size());
    run_modal_dialog(layout, 0, owner, procedure, reinterpret_cast<LPARAM>(&choice));
    // Matched by pointer because the dialog's handle isn't known here. A leftover entry would
    // dangle once the caller returns, and a later window with the same handle could find it.
    std::erase_if(g_choices, [&choice](const auto& entry) { return entry.second == &choice; });
    return choice.chosen;
}

}  // namespace

std::optional<std::size_t> search_dialog(HWND owner, const HelpFile& file)
{
    Choice choice;
    choice.file = &file;
    // Keyed by exact spelling, so "Print" and "print" remain two entries.
    std::map<std::string, std::vector<std::size_t>> keywords;
    for (std::size_t t = 0; t < file.topics.size(); ++t)
        for (const std::string& keyword : file.topics[t].keywords) {
            auto& topics = keywords[keyword];
            // A topic that names the same keyword twice is listed under it once.
            if (std::find(topics.begin(), topics.end(), t) == topics.end())
                topics.push_back(t);
        }
    choice.keywords.assign(keywords.begin(), keywords.end());
    // The map orders by character code, which puts "Zoom" before "apple"; this puts "apple" first.
    // Being stable, it keeps keywords that differ only in case in the map's order. follow_typing
    // relies on this order to land on the alphabetically first match.
    std::stable_sort(choice.keywords.begin(), choice.keywords.end(), [](const auto& a, const auto& b) {
        return ascii_lowered(a.first) < ascii_lowered(b.first);
    });

    DialogTemplate layout;
    layout.caption = "Search";
    layout.cx = 220;
    layout.cy = 164;
    // The order here is the tab order, and each label stands right before its control because a
    // label's Alt key moves the focus to the control after it.
    layout.items = {
        visible_control("Type a &word, or select one from the list.", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 6, 6,
                        150, 9),
        visible_control("", search_word_id, "Edit", ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, 6, 18, 150,
                        12),
        visible_control("", search_keywords_id, "ListBox", list_style, 6, 34, 150, 58),
        visible_control("&Show Topics", search_show_id, "Button", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 164, 18,
                        50, 14),
        visible_control("Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 164, 36, 50, 14),
        visible_control("Select a &topic, then choose Go To.", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 6, 100, 150, 9),
        visible_control("", search_topics_id, "ListBox", list_style, 6, 112, 150, 46),
        visible_control("&Go To", search_go_id, "Button", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 164, 112, 50, 14),
    };
    return run(std::move(layout), owner, search_procedure, choice);
}

std::optional<std::size_t> history_dialog(HWND owner, const HelpFile& file, const std::vector<std::size_t>& seen)
{
    Choice choice;
    choice.file = &file;
    // The latest topic comes last in seen but first in the list, where fill selects it: 2, 5, 1 is
    // shown as 1, 5, 2.
    choice.shown.assign(seen.rbegin(), seen.rend());
    DialogTemplate layout;
    layout.caption = "History";
    layout.cx = 180;
    layout.cy = 112;
    layout.items = {
        visible_control("", history_list_id, "ListBox", list_style, 6, 6, 168, 82),
        visible_control("&Go To", IDOK, "Button", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 36, 94, 50, 14),
        visible_control("Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 94, 94, 50, 14),
    };
    return run(std::move(layout), owner, history_procedure, choice);
}

}  // namespace win16::help
