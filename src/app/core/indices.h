// The geomagnetic A and K indices, each field following the other.
#pragma once

// The K index that an A index gives, and the A index of a K index. The two
// are not inverses: A 20 gives K 3, K 3 gives A 16.
int KIndexFromA(int A);
int AIndexFromK(int K);
