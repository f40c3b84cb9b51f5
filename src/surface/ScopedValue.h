// Gives a member a value for the lifetime of the guard and empties it after, also when an item's
// Paint throws.
#pragma once

#include <utility>

template <typename T> class TScopedValue {
public:
    TScopedValue(T& Target, T Value) : FTarget(Target) { FTarget = std::move(Value); }
    ~TScopedValue() { FTarget = T{}; }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& FTarget;
};
