// Discrete Fourier transforms of any length. Element k + 1 of a vector holds index k.
//
// Unsuitable lengths are refused silently: the outputs stay untouched.
#pragma once

#include "toolkit/cvector.h"

/// X(k) + iY(k) = sum over j of (U(j) + iV(j)) exp(-2 pi i jk/n). The outputs may be the inputs.
/// Refuses inputs that are empty or differ in length.
MERVOX_API void FFT(const Columnvector& U, const Columnvector& V, Columnvector& X, Columnvector& Y);

/// Undoes FFT, factor 1/n included.
MERVOX_API void FFTI(const Columnvector& U, const Columnvector& V, Columnvector& X,
                     Columnvector& Y);

/// Frequencies 0 to n/2 of a real series. Refuses an odd length or none.
MERVOX_API void RealFFT(const Columnvector& U, Columnvector& X, Columnvector& Y);

/// Undoes RealFFT. Refuses inputs that differ in length or have fewer than 2 elements.
MERVOX_API void RealFFTI(const Columnvector& A, const Columnvector& B, Columnvector& U);

/// One pass of FFT from (A, B) into (X, Y), all of length m p q: `p` is the factor of this pass,
/// `m` the product of the factors done and `q` that of the factors to come.
MERVOX_API void fftstep(Columnvector& A, Columnvector& B, Columnvector& X, Columnvector& Y, int m,
                        int p, int q);
