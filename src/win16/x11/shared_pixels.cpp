#include "x11/shared_pixels.h"

#include <sys/ipc.h>
#include <sys/shm.h>

namespace win16 {

SharedPixels::SharedPixels(Display* display, const ErrorTrap& trap, std::size_t bytes) : m_display(display)
{
    if (bytes == 0 || !XShmQueryExtension(display))
        return;
    m_segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_segment.shmid < 0)
        return;
    void* address = shmat(m_segment.shmid, nullptr, 0);
    const int errors_before = trap.errors();
    if (address != reinterpret_cast<void*>(-1)) {
        m_segment.shmaddr = static_cast<char*>(address);
        m_segment.readOnly = True;
        m_attached = XShmAttach(display, &m_segment) && trap.errors() == errors_before;
        if (!m_attached)
            shmdt(address);
    }
    // Marked for removal at once: the segment goes when both sides detach,
    // even if this process is killed meanwhile.
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    if (!m_attached) {
        trap.forget_after(errors_before);
        return;
    }
    m_address = m_segment.shmaddr;
}

SharedPixels::~SharedPixels()
{
    if (!m_attached)
        return;
    XShmDetach(m_display, &m_segment);
    shmdt(m_segment.shmaddr);
}

void SharedPixels::put(Drawable drawable, GC gc, XImage& image, int x, int y)
{
    image.obdata = reinterpret_cast<char*>(&m_segment);
    XShmPutImage(m_display, drawable, gc, &image, 0, 0, x, y, static_cast<unsigned>(image.width),
                 static_cast<unsigned>(image.height), False);
}

}  // namespace win16
