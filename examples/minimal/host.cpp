// Prints the absorbance spectrum of one raw scan.
#include <cstdio>

#include "engine/mervox.h"

// Exits with 2 on wrong usage and 1 if either curve is missing.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Command(CommandAddModules, "zolk;zolk-dxp;xk7b");
  void* scan = Command(CommandReadRaw, argv[1]);
  Columnvector* energy = GetVector(scan, EnergyColumn, 0);
  Columnvector* mu = GetVector(scan, TransmissionAbsorbance, 0);
  const bool complete = energy && mu;
  // Vectors count from 1. Testing `complete` first keeps a missing curve from being dereferenced.
  for (int i = 1; complete && i <= energy->Nrows(); ++i) {
    std::printf("%.2f eV  %.5f\n", (*energy)(i), (*mu)(i));
  }
  FreeVector(energy);
  FreeVector(mu);
  return complete ? 0 : 1;
}
