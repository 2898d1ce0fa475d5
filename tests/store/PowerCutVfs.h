#pragma once

#include <string>

namespace store_test {

// A thin SQLite VFS over the system's own, registered as "powercut", that plays a power cut:
// once armed, the cut comes at the n-th write, truncation or sync; from then on nothing reaches
// the disk. Restore() then puts every file back as it stood at its last sync (a file never
// synced is gone, and so is every shared-memory index), as the disk would after the power came
// back.
class PowerCut {
public:
    static const char* Register();  // returns the VFS name

    // Cuts at the n-th write, truncation or sync from now on (0: never, only counts).
    static void Arm(long n);
    static bool Cut();
    static long Count();
    static void Restore();
};

}  // namespace store_test
