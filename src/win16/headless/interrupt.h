// Ctrl-C at the terminal: the signal only writes to a pipe; the pump reads it
// and closes the main window, so the program can still ask to save.
#pragma once

namespace win16 {

// Installs the SIGINT handler; returns the pipe's read end (-1 on failure).
int install_interrupt_pipe();
// Empties the pipe; true when Ctrl-C was pressed since the last call.
bool take_interrupt(int fd);

}  // namespace win16
