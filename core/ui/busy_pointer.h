#pragma once

namespace quorvane::core
{

// The hourglass pointer of one window's work, on or off: marking it busy twice shows it once,
// and a window that goes while busy gives the normal pointer back.
class BusyPointer
{
public:
    BusyPointer() = default;
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    void set(bool busy);

private:
    bool shown_ = false;
};

} // namespace quorvane::core
