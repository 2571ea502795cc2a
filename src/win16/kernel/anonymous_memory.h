// Memory mapped for one job and unmapped when the job is done, so that a
// large buffer goes back to the system at once instead of staying behind in
// the heap. The pages start zeroed and cost nothing until they are touched.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace win16 {

class AnonymousMemory {
public:
    AnonymousMemory() = default;
    // Empty when the system refuses the mapping.
    explicit AnonymousMemory(std::size_t bytes)
    {
        if (bytes == 0)
            return;
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        m_data = static_cast<std::uint8_t*>(mapped);
        m_size = bytes;
    }
    ~AnonymousMemory() { reset(); }
    AnonymousMemory(AnonymousMemory&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
    {
    }
    AnonymousMemory& operator=(AnonymousMemory&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }
    AnonymousMemory(const AnonymousMemory&) = delete;
    AnonymousMemory& operator=(const AnonymousMemory&) = delete;

    std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_data == nullptr; }

private:
    void reset()
    {
        if (m_data)
            munmap(m_data, m_size);
        m_data = nullptr;
        m_size = 0;
    }

    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace win16
