// The program's pseudo-random numbers: values 0 to 32767 from a generator
// seeded with the calendar time.
#pragma once

// Seeds the generator with the current calendar time in seconds, cut to 16 bits.
void randomize();
// A number in 0 .. n - 1 for 1 <= n <= 32767: r * n / 32768 for the next value r.
int random(int n);
