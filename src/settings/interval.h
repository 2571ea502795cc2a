// The change interval as the settings dialog shows it: a count of minutes,
// hours or days.
#pragma once

#include "win16.h"

// Units, also the items of the unit list in this order.
#define UNITS_MINUTES 0
#define UNITS_HOURS 1
#define UNITS_DAYS 2
#define UNIT_COUNT 3

extern const DWORD minutesPerUnit[UNIT_COUNT];
// The largest count of each unit: every interval stays within 65535 minutes,
// the most the stored AutoInterval can carry.
extern const DWORD largestCount[UNIT_COUNT];

// The leading decimal number of text as a signed 32-bit value: white space
// skipped, one optional sign directly before the digits, the digits kept
// modulo 2^32 without an overflow check; 0 without digits.
LONG parseCount(const char* text);
