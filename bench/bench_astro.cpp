// Calls per second (items_per_second) of EquationOfTime and of the calendar conversions, on the
// dates and clock times that the animation steps through in a year.

#include <benchmark/benchmark.h>

#include <vector>

#include "astro/AstroCalendar.hpp"
#include "astro/EquationOfTime.hpp"

namespace {

struct Instant {
    AstroCalendar::DateRec date;
    Real time; // h.mm
};

const AstroCalendar::DateRec StartDate{0, 1, 2002};

// The animation's steps: three days at a time from the start date, as dates and clock times.
std::vector<Instant> YearOfSteps() {
    const Real startJD = AstroCalendar::JulianDay(StartDate, 0.00L);
    std::vector<Instant> steps;
    for (int day = 0; day <= 365; day += 3) {
        Instant step{};
        AstroCalendar::CalendarDate(startJD + day, step.date, step.time);
        steps.push_back(step);
    }
    return steps;
}

void BM_EquationOfTime(benchmark::State& state) {
    EotProgram::EquationParameters parameters;
    parameters.EccentricityOn = true;
    parameters.ObliquityOn = true;
    const std::vector<Instant> steps = YearOfSteps();
    size_t i = 0;
    for (auto _ : state) {
        const Instant& step = steps[i];
        benchmark::DoNotOptimize(EotProgram::EquationOfTime(step.date, step.time, parameters));
        i = i + 1 == steps.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_EquationOfTime);

void BM_CalendarDate(benchmark::State& state) {
    const Real startJD = AstroCalendar::JulianDay(StartDate, 0.00L);
    int day = 0;
    AstroCalendar::DateRec date{};
    Real time = 0.0L;
    for (auto _ : state) {
        AstroCalendar::CalendarDate(startJD + day, date, time);
        benchmark::DoNotOptimize(date);
        benchmark::DoNotOptimize(time);
        day = day >= 363 ? 0 : day + 3;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CalendarDate);

void BM_JulianDay(benchmark::State& state) {
    const std::vector<Instant> steps = YearOfSteps();
    size_t i = 0;
    for (auto _ : state) {
        const Instant& step = steps[i];
        benchmark::DoNotOptimize(AstroCalendar::JulianDay(step.date, step.time));
        i = i + 1 == steps.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_JulianDay);

} // namespace

BENCHMARK_MAIN();
