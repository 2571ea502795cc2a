// The files named by a text/uri-list (RFC 2483), the form in which file
// managers hand over the files dropped on a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// The absolute host paths of the local file URIs in a text/uri-list, in
// their order. Lines end in CRLF (a bare LF is taken too); empty lines and
// lines starting with '#' are skipped. A URI counts when its scheme is file
// (in any case) and its host is empty or "localhost": file:///p,
// file://localhost/p and the short form file:/p. Percent escapes are
// decoded. A URI is left out, rather than read as some other path, when an
// escape is malformed, it decodes to a NUL or a '/', the path is not
// absolute, or it carries a raw '?' or '#' (a query or a fragment) or a
// control character.
std::vector<std::string> host_paths_of_uri_list(std::string_view uri_list);

}  // namespace win16
