#pragma once
// The number texts of the suite, one module for every screen and file: the
// classic BASIC forms of printing a single-precision number, pictures with
// "%" on overflow, 14-column print zones, the leading-number conversion of a
// text and rounding to whole numbers with halves to even.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vel {

/// The plain number form: a blank (or "-"), the shortest decimal form of at
/// most 7 significant digits (".5", "1.5E+07"), one trailing blank: " 12.5 ".
/// Fixed notation while it needs at most 7 digit positions, zeros after the
/// point included (".0012345", "1234567"); otherwise the exponent form with
/// two exponent digits ("1.234568E-05", "1E+20"). Infinities and NaN have no
/// digits and print as " INF ", "-INF " and " NAN ".
std::string NumberOutput(float value);
/// The text form: NumberOutput without the trailing blank: " 12.5".
std::string NumberText(float value);
/// The trimmed text form: without the leading blank too: "12.5", ".5", "-3".
std::string TrimmedNumberText(float value);

/// A picture of "#", an optional "." and more "#" (for example "######.###",
/// "##.##", "####"): the value rounded to the picture's decimals and
/// right-justified in its width; when it does not fit, "%" followed by the
/// whole number text.
/// Rounding is half away from zero on the decimal the value shows (a value
/// that is exactly a float rounds as its float text). A "-" takes a digit
/// position; a "0" stands before the point only where a position is free;
/// a value that rounds to zero has no sign. Any character other than the
/// first "." counts as a digit position. Infinities and NaN give "%INF",
/// "%-INF" and "%NAN".
std::string FormatPicture(double value, std::string_view picture);
/// FormatPicture appended to `out`, for writers that build long texts.
void AppendPicture(std::string& out, double value, std::string_view picture);

/// Fixed-point text of exactly `width` characters (see the console kit):
/// rounded to `decimals` places with an exact half cut toward zero, the plain
/// decimal without a "0" before the point (zero stays "0"), exponent forms
/// written out, decimals padded or cut, then cut or right-justified to
/// `width`. With `decimals` 0 or less the number is shown as it is, without
/// rounding or added decimals. A `width` of 0 or less gives an empty text.
std::string FormatFixed(float value, int width, int decimals);
/// "  hh:mm:ss.ss" of seconds since midnight, the seconds rounded as
/// FormatFixed rounds 2 decimals. The rounding carries into the minutes
/// (59.996 s gives 00:01:00.00, not 00:00:60.00); times before midnight or
/// past the day wrap around it (-1 gives 23:59:59.00, 86400 gives 00:00:00.00);
/// infinities and NaN give 00:00:00.00. Always 13 characters.
std::string FormatTimeOfDay(float seconds);

/// The leading-number conversion of a text: leading blanks skipped, then a
/// sign, digits, a decimal point and an exponent (E or D) as far as they go;
/// 0 when there is no number. Never fails. Leading tabs count as blanks; the
/// result is clamped to the single-precision range (+-3.402823E+38), so a
/// huge exponent gives the largest single and a tiny one 0, and the result
/// always narrows to a finite float.
double LeadingNumber(std::string_view text);

/// LeadingNumber of a field of at most 16 characters that holds nothing but
/// its number, as the data files' value columns do: blanks, a sign, then
/// at most 15 digits with at most one point. False (`value` untouched) for
/// any other text, which LeadingNumber reads the long way; true tells too
/// that the field starts with a number.
bool WholeFieldNumber(std::string_view field, double& value);
/// WholeFieldNumber of three fields, such as the values of a reading
/// record, read side by side: read[i] tells whether fields[i] was, and
/// values[i] is then its number.
void WholeFieldNumbers(std::span<const std::string_view, 3> fields, std::array<double, 3>& values,
                       std::array<bool, 3>& read);

/// Rounds to the nearest whole number, halves to the even neighbour.
int64_t RoundHalfEven(double value);
/// RoundHalfEven clamped to the 16-bit range the classic integers had; where
/// those overflowed, out-of-range input is clamped so it cannot crash.
/// NaN gives 0; RoundHalfEven clamps to the 64-bit range likewise.
int16_t RoundToInt16(double value);

/// Appends blanks to a print line up to the start of the next 14-column print
/// zone after its end (zones start at columns 1, 15, 29, ...), as a comma in
/// a print list does: "ab" becomes 14 characters, an empty line 14 blanks.
void PadToNextZone(std::string& line);

}  // namespace vel
