#pragma once
// A missing value in a row of values the tests write or expect.
#include <QVariant>

inline const QVariant N;
