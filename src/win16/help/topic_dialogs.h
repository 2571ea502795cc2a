// The help viewer's two dialogs for choosing a topic: Search (a keyword,
// then one of its topics) and History (the topics seen). Each returns the
// topic chosen, or nothing for Cancel.
#pragma once

#include <optional>
#include <vector>

#include "help/help_file.h"
#include "win16.h"

namespace win16::help {

std::optional<std::size_t> search_dialog(HWND owner, const HelpFile&);
std::optional<std::size_t> history_dialog(HWND owner, const HelpFile&, const std::vector<std::size_t>& seen);

// The Search dialog's controls.
inline constexpr WORD search_word_id = 101;
inline constexpr WORD search_keywords_id = 102;
inline constexpr WORD search_show_id = 103;
inline constexpr WORD search_topics_id = 104;
inline constexpr WORD search_go_id = 105;
// The History dialog's list.
inline constexpr WORD history_list_id = 110;

}  // namespace win16::help
