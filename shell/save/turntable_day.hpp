// The wheel's last free-spin time as the save record writes it: "MM/dd/yyyy HH:mm:ss", local time.
#pragma once
#include <ctime>
#include <optional>
#include <string>

// Reads month/day/year with an optional hour:minute[:second] (one- or two-digit fields, "/", "-" or
// "." between date parts, an optional AM/PM), or year-month-day when the first number has four
// digits. Null, empty or anything else is 1 January 2000, 00:00 local time.
std::time_t ParseTurntableDay(const std::optional<std::string>& text);
// Two-digit fields, four-digit year, 24-hour clock: "03/29/2022 15:57:12".
std::string FormatTurntableDay(std::time_t time);
// 1 January 2000, 00:00 local time: what an unreadable text counts as.
std::time_t TurntableDayFallback();
