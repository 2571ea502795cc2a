// X errors of the front end's own connection: a window that a window manager
// left behind, a focus the server refuses. Each is recorded instead of ending
// the program, and the request that failed counts as failed.
#pragma once

struct _XDisplay;

namespace win16 {

// Records the connection's errors from now on; errors of other connections
// go to the handler that was there before.
void catch_x_errors(struct _XDisplay*);

// Whether a request on the caught connection failed after the mark was made.
class XErrorMark {
public:
    XErrorMark();
    // Waits for the server to have handled every request sent so far.
    bool failed() const;

private:
    unsigned long m_errors_before;
};

}  // namespace win16
