// Dialogs run by DialogBox on the scripted headless front end, with a test
// dialog procedure that records what it is told. Steps queued with step()
// run one after another while the dialog's loop waits, each once the
// messages of the one before have been handled.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "scripted_front_end.h"
#include "kernel/clock.h"
#include "kernel/resources.h"
#include "message_recorder.h"
#include "temp_home.h"
#include "win16.h"

namespace testing_support {

// Template 200: a label and its edit, a group of three radio buttons, a
// drop-down list, and OK (the default), Cancel and Apply. Ids below.
// Template 201: template 200 placed beside its owner instead of on the screen.
// Template 202 is malformed. Template 203: an automatic check box and a
// group of two automatic radio buttons.
inline constexpr WORD test_dialog = 200;
inline constexpr WORD test_dialog_relative = 201;
inline constexpr WORD test_dialog_malformed = 202;
inline constexpr WORD test_dialog_automatic = 203;

inline constexpr int id_name = 10;
inline constexpr int id_alpha = 11;
inline constexpr int id_beta = 12;
inline constexpr int id_gamma = 13;
inline constexpr int id_list = 14;
inline constexpr int id_apply = 20;
inline constexpr int id_check = 30;
inline constexpr int id_first_radio = 31;
inline constexpr int id_second_radio = 32;

struct Command {
    int id;
    HWND control;
    WORD code;
    bool operator==(const Command&) const = default;
};

// One message as a recorder saw it.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen&, std::ostream*);
// The messages of these kinds that the recorder saw, in order, from the
// message with index from on.
std::vector<Seen> seen(const MessageRecorder&, std::initializer_list<UINT> kinds, std::size_t from = 0);

class DialogTest : public ::testing::Test {
protected:
    DialogTest();
    ~DialogTest() override;

    // Runs the dialog to its end and returns DialogBox's result. The test
    // procedure ends it with 100 + the id on IDOK and IDCANCEL.
    int run(WORD template_id);
    void step(std::function<void()> action) { front_end.script_event(0, std::move(action)); }

    HWND item(int id) const { return GetDlgItem(dialog, id); }
    // The ids of the BN_CLICKED commands, in order.
    std::vector<int> clicks() const;

    TempHome home;
    win16::FakeClock clock {5000};
    testing_support::ScriptedFrontEnd front_end {clock};
    HWND owner = 0;
    HWND dialog = 0;                      // from WM_INITDIALOG on
    WPARAM initial_focus_offered = 0;     // WM_INITDIALOG's wParam
    BOOL initialise_result = TRUE;        // what the procedure returns for WM_INITDIALOG
    std::function<void(HWND)> on_initialise;
    std::vector<Command> commands;        // every WM_COMMAND the procedure got

private:
    static BOOL CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    static DialogTest* s_current;
    std::vector<win16::Resource> m_resources;
};

}  // namespace testing_support
