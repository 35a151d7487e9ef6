#pragma once

// Random integers from the C library's 48-bit generator; there is no other random state.

// A random integer from a to b (a <= b), computed in single precision and never above b.
int getRand(int a, int b);

// Reseeds the generator with the wall clock in milliseconds (32-bit arithmetic).
void setsrand();
