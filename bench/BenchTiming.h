#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// Microseconds one call of body takes: the median of several batches, each
// long enough for the clock, so that one slow batch (the machine busy with
// something else) does not decide the figure.
template <class Body> double microsecondsPerCall(Body &&body, int batches = 15)
{
    int calls = 1;
    for (;;) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            body();
        if (timer.nsecsElapsed() > 20'000'000 || calls >= 1 << 20)
            break;
        calls *= 2;
    }
    std::vector<double> perCall;
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            body();
        perCall.push_back(double(timer.nsecsElapsed()) / 1000.0 / calls);
    }
    std::nth_element(perCall.begin(), perCall.begin() + batches / 2, perCall.end());
    return perCall[std::size_t(batches / 2)];
}
