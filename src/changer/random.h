// The program's pseudo-random numbers: values 0 to 32767 from a generator
// into which the calendar time is mixed.
#pragma once

// Mixes the current calendar time in seconds, cut to 16 bits, into the
// generator's state: a second seeding in the same second goes on with new draws.
void randomize();
// A number in 0 .. n - 1 for 1 <= n <= 32767: r * n / 32768 for the next value r.
int random(int n);
