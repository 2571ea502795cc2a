// Failures of the INI store made to order, for tests of what a profile that
// cannot be written does to a program.
#pragma once

namespace win16 {

// Makes the next count writes of an INI file fail as on a full disk: part of
// the new text reaches the temporary file, then writing stops with ENOSPC.
// The file itself stays as it was. Zero ends the failures.
void fail_next_ini_writes(int count);

}  // namespace win16
