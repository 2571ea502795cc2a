#include "user/modal_loop.h"

#include "user/queue.h"

namespace win16 {

namespace {

class NestedLoop final : public ModalLoop {
public:
    bool run_until(const std::function<bool()>& done) override
    {
        while (!done()) {
            MSG msg {};
            if (!take_message(&msg, 0, 0, 0, true)) {
                wait_for_input();
                continue;
            }
            if (msg.message == WM_QUIT) {
                PostQuitMessage(msg.wParam);
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return true;
    }
};

}  // namespace

ModalLoop& modal_loop()
{
    static NestedLoop loop;
    return loop;
}

}  // namespace win16
