// The program's resources, built into the binary from the files of res/:
// dialog templates 101 and 102, the icon "ProgIcon" and the bitmap "Quillmark".
#pragma once

#include <span>

#include "kernel/resources.h"

// The table to hand to win16::install_resources; it lives as long as the program.
std::span<const win16::Resource> tapestro_resources();
