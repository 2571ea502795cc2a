/*
 * Unit tables and a number parser that reports no errors; callers limit its result themselves.
 */
#include "settings/interval.h"

const DWORD minutesPerUnit[UNIT_COUNT] = {1, 60, 1440};
// 65535 / 60 is 1092.25 and 65535 / 1440 about 45.5, both rounded down.
const DWORD largestCount[UNIT_COUNT] = {65535, 1092, 45};

LONG parseCount(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    DWORD value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<DWORD>(*text - '0');
    return static_cast<LONG>(negative ? 0u - value : value);
}
