// The columns that zolk and zolk-dxp look up alike.
#pragma once

#include <initializer_list>
#include <string_view>

#include "plugins/entry_array.h"
#include "plugins/zolk/zolk.h"

constexpr int kCounterPositions = 3;

/// The column of the first label that has one, or null.
Columnvector* FirstColumn(ZOLK& reader, std::initializer_list<std::string_view> labels);

/// The column of a detector channel, or null. Channels count from 0, their labels from 1.
Columnvector* ChannelColumn(ZOLK& reader, const char* stem, int channel);

/// The ion chamber at position 0, 1 or 2, or null.
Columnvector* CounterColumn(ZOLK& reader, int position);

/// Adds d-spacing, time and angle, and the energy unless it follows from those.
void AddAxes(ZOLK& reader, const Columnvector* time, EntryArray& entries);
