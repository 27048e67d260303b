// Marks what the core library exports.
#pragma once

// MERVOX_PRIVATE_COPY: this code is compiled into its user (a plug-in) and exports nothing.
#if defined(MERVOX_PRIVATE_COPY)
#define MERVOX_API
#elif !defined(_WIN32)
#define MERVOX_API __attribute__((visibility("default")))
#elif defined(MERVOX_BUILDING_CORE)
#define MERVOX_API __declspec(dllexport)
#else
#define MERVOX_API __declspec(dllimport)
#endif
