// Where the program's own files lie: its modules (front ends and desktop
// services, loaded at run time) and its data (the help file). In the build
// tree they lie beside the binary; an installed program finds them where the
// installed layout puts them relative to its binary (bin/../lib/tapestro,
// bin/../share/tapestro), so an installed tree works wherever it was put.
#pragma once

#include <string>
#include <string_view>

namespace win16 {

// The path of a module of the program (tapestro-x11.so).
std::string module_path(std::string_view name);
// The path of a data file of the program (TAPESTRO.HLP).
std::string data_path(std::string_view name);

}  // namespace win16
