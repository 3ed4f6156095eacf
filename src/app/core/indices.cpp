/*
 * Sorts an A index into ranges for K 0 to 6, and turns K back into its range's lowest A, 100 for K
 * outside 0..5.
 */
#include "app/core/indices.h"

int KIndexFromA(int A)
{
    if (A < 4)
        return 0;
    if (A < 8)
        return 1;
    if (A < 16)
        return 2;
    if (A < 30)
        return 3;
    if (A < 50)
        return 4;
    if (A < 100)
        return 5;
    return 6;
}

int AIndexFromK(int K)
{
    switch (K) {
    case 0: return 0;
    case 1: return 4;
    case 2: return 8;
    case 3: return 16;
    case 4: return 30;
    case 5: return 50;
    default: return 100;
    }
}
