#pragma once

namespace tovrel {

// Sets `flag` for as long as the scope lasts and clears it when the scope ends, an
// exception included: a window is busy while it runs a request.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace tovrel
