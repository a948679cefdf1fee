#pragma once
// Dates as the value model keeps them: a double counting days since
// 1899-12-30, the fraction being the time of day. Before that day the whole
// part counts back while the fraction still counts forward (-1.25 is
// 1899-12-29 06:00), so arithmetic goes through a linear day count.
#include <optional>

namespace propsheet {

// The range a date may hold: 0100-01-01 to 9999-12-31 23:59:59.
inline constexpr double kMinDate = -657434.0;
inline constexpr double kMaxDate = 2958465.99999;

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int weekday = 7;    // 1 = Sunday .. 7 = Saturday
  int dayOfYear = 364;
};

bool IsValidDate(double serial);
// The calendar fields, the time rounded to the nearest second; a serial
// outside the date range gives the fields of day 0.
DateParts SplitDate(double serial);
// The serial of a calendar day, or none when the day does not exist.
std::optional<double> DateFromYmd(int year, int month, int day);
// Fraction of a day for a time of day (no range check).
double TimeFromHms(int hour, int minute, int second);
// Joins a day serial (whole) and a time of day (0 <= time < 1).
double CombineDateAndTime(double day, double time);
// Day serial <-> linear day count (continuous across day 0).
double DateToLinear(double serial);
double LinearToDate(double linear);
// The local date and time now.
double Now();

}  // namespace propsheet
