/*
 * Paths are first brought to one spelling, so that path_below can test containment by comparing
 * text. Its result is a view into the caller's path and must not outlive that string.
 */
#include "kernel/host_paths.h"

#include <vector>

namespace win16::dos {

std::optional<std::string> normal_host_path(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    std::vector<std::string_view> components;
    while (!path.empty()) {
        const std::size_t start = path.find_first_not_of('/');
        if (start == std::string_view::npos)
            break;
        path.remove_prefix(start);
        const std::string_view component = path.substr(0, path.find('/'));
        path.remove_prefix(component.size());
        if (component == "..") {
            // With nothing left to take back, ".." is dropped: "/a/../../b" gives "/b".
            if (!components.empty())
                components.pop_back();
        } else if (component != ".") {
            components.push_back(component);
        }
    }
    if (components.empty())
        return "/";
    std::string normal;
    for (const std::string_view component : components) {
        normal += '/';
        normal += component;
    }
    return normal;
}

std::optional<std::string_view> path_below(std::string_view root, std::string_view path)
{
    // "/" is the one normal path that ends in a slash, so the check for a slash after the prefix
    // would fail here.
    if (root == "/")
        return path.substr(1);
    if (!path.starts_with(root))
        return std::nullopt;
    path.remove_prefix(root.size());
    if (path.empty())
        return path;
    // The prefix may end inside a component: root "/c" leaves "d" of "/cd".
    if (path.front() != '/')
        return std::nullopt;
    return path.substr(1);
}

std::string child_path(std::string_view dir, std::string_view name)
{
    std::string path(dir);
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

}  // namespace win16::dos
