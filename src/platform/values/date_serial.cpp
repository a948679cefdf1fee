/*
 * Converts between date serials and calendar fields. SplitDate turns a serial into a linear day
 * count, rounds it to whole seconds and derives the fields from days and remaining seconds.
 * DateFromYmd goes the other way after checking the date, and Now joins its result with the time
 * of day.
 */
#include "platform/values/date_serial.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace propsheet {

namespace {

// Serial of 1970-01-01.
constexpr int64_t kUnixEpochSerial = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps the month formula regular.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months count from March as 0, so April gives (153 + 2) / 5 = 31 days before it.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  // Inverse of DaysFromCivil: shifts the day count to start at 0000-03-01, then splits it into
  // 400-year eras of 146097 days.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

// The lower bound reaches almost a day below kMinDate because the time of a negative serial is
// written as a larger negative fraction.
bool IsValidDate(double serial) { return std::isfinite(serial) && serial >= kMinDate - 0.99999 && serial <= kMaxDate; }

double DateToLinear(double serial) {
  double whole = std::trunc(serial);
  double frac = std::fabs(serial - whole);
  return whole + frac;
}

double LinearToDate(double linear) {
  // Floor undoes DateToLinear: -1.25 became -0.75, which floors to -1 with fraction 0.25 and gives
  // -1.25 again.
  double whole = std::floor(linear);
  double frac = linear - whole;
  return whole >= 0 ? whole + frac : whole - frac;
}

DateParts SplitDate(double serial) {
  if (!IsValidDate(serial)) return DateParts{};
  // Rounding before the split lets 23:59:59.6 carry into the next day.
  const double seconds = std::round(DateToLinear(serial) * 86400.0);
  const int64_t total = static_cast<int64_t>(seconds);
  int64_t days = total / 86400;
  int64_t rest = total % 86400;
  // Integer division truncates toward zero. Linear -0.75 is -64800 seconds, giving day 0 and rest
  // -64800, corrected to day -1 and 21600, or 06:00.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  DateParts p;
  CivilFromDays(days - kUnixEpochSerial, p.year, p.month, p.day);
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  // 1899-12-30 was a Saturday.
  p.weekday = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
  p.dayOfYear = static_cast<int>(days - (DaysFromCivil(p.year, 1, 1) + kUnixEpochSerial)) + 1;
  return p;
}

std::optional<double> DateFromYmd(int year, int month, int day) {
  // The month must be checked first, as DaysInMonth uses it as an array index.
  if (month < 1 || month > 12 || day < 1 || year < 100 || year > 9999) return std::nullopt;
  if (day > DaysInMonth(year, month)) return std::nullopt;
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                             kUnixEpochSerial);
}

double TimeFromHms(int hour, int minute, int second) { return (hour * 3600.0 + minute * 60.0 + second) / 86400.0; }

// Before day 0 the time is subtracted: day -1 at 0.25 becomes -1.25.
double CombineDateAndTime(double day, double time) { return day >= 0 ? day + time : day - time; }

double Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  double day = *DateFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return CombineDateAndTime(day, TimeFromHms(local.tm_hour, local.tm_min, local.tm_sec));
}

}  // namespace propsheet
