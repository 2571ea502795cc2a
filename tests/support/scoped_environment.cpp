/*
 * Saves a variable's value before each change and replays the saved values in the destructor.
 * Every change must go through set() or unset() to be undone.
 */
#include "scoped_environment.h"

#include <cstdlib>

namespace testing_support {

ScopedEnvironment::~ScopedEnvironment()
{
    // Newest first, so a variable set twice gets its first value back.
    for (auto it = m_old.rbegin(); it != m_old.rend(); ++it) {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

void ScopedEnvironment::remember(const std::string& name)
{
    const char* old = std::getenv(name.c_str());
    // The value is copied because a later setenv may invalidate getenv's pointer. nullopt means
    // unset, which differs from set but empty.
    m_old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
}

void ScopedEnvironment::set(const std::string& name, const std::string& value)
{
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name)
{
    remember(name);
    unsetenv(name.c_str());
}

}  // namespace testing_support
