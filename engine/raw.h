// Raw: one raw scan, as a plug-in delivered it, and the quantities derived from it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/module.h"
#include "plugins/contract.h"
#include "toolkit/cvector.h"

/// The first element of an entry in a scan's reason list.
enum ReasonKind { MissingData = 1, InvalidData = 2 };

class MERVOX_API Raw {
 public:
  /// The first scan of the process fixes the module list: the names in the first 255 characters
  /// of `modules`, separated by ";". If there is none, the process ends with status 1.
  explicit Raw(const char* modules);
  Raw(const Raw&) = delete;
  ~Raw();
  /// Copies the columns, the d-spacing and the dead time.
  Raw& operator=(const Raw& other);

  /// Forgets the columns, the d-spacing and the dead time.
  void Clear();
  /// Offers the file to the module held, then to the listed ones. Returns 1 when one took it.
  int Read(const char* filename);
  /// The first stored column of that code and channel (any channel if negative), or null.
  Columnvector* Find(int code, int channel);
  /// Numbers the fluorescence channels from 0 without gaps, each signal with its secondary.
  void Rationalise();

  /// A quantity (see GetVector), without the points at which the scan did not advance, or null.
  /// The vector belongs to the scan; the next Get overwrites it.
  Columnvector* Get(int type, int channel);
  double GetValue(int code);
  void SetValue(int code, double value);
  /// Why the last Get failed: 16 elements holding entries of (kind, code[, channel]), the last of
  /// them (InvalidData, 0).
  Columnvector* Reason() { return &reason; }

  // The steps of Get. The first three return null, or a vector that belongs to the scan.

  /// eV, by Bragg's law when there are an angle and a d-spacing, else the energy column.
  Columnvector* GetEnergy();
  /// ln(counter `position` / counter `position` + 1); counter 0 stands in for a missing counter 1.
  Columnvector* GetTAbsorption(int position);
  /// signal / counter 0, times exp(count rate * dead time).
  Columnvector* GetFAbsorption(int channel);
  /// Removes from `v` the points at which the scan did not advance and returns their number.
  /// With `flag`, a jump seen at a dropped point of another counting time is taken out as well.
  int Compensate(Columnvector& v, int flag);

 private:
  static constexpr int kAnyChannel = -1;
  static constexpr int kReasonLength = 16;

  bool LoadModule(int position);
  bool TryModule(int position, const char* filename);
  void Store(const DLLdata* entries);

  Columnvector* Source(int type, int channel);
  Columnvector* FindExactly(int code, int channel);
  int CountTransmissionPositions();
  int CountFluorescenceChannels() const;
  void ClearReasons();
  /// Appends an entry to the reason list and returns null.
  Columnvector* Record(std::initializer_list<int> entry);
  Columnvector* RefuseCounter(int row, int position);

  static std::vector<std::string> module;

  Columnvector result;
  Columnvector reason{kReasonLength};
  int reason_used = 0;
  int current = 0;  // 1-based place in `module` of the reader that last took a file
  Module CHmodule;
  // The column store: three parallel lists.
  std::vector<std::int32_t> codes;
  std::vector<std::int32_t> channels;
  std::vector<Columnvector> columns;
  double dspacing = 0;  // Angstrom
  double deadtime = 0;  // seconds
};
