#include "conversions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Module {

std::string RoomSection(std::int16_t n)
{
    // The plain number form puts a blank in the sign place; a section name has none.
    return std::to_string(n);
}

namespace {

bool isSkippedBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The text with every skipped blank removed: Val() reads "1 2" as 12.
std::string withoutBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!isSkippedBlank(c))
            out += c;
    }
    return out;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// "&H1F" and "&O17": unsigned digits in the radix, read as far as they go.
double radixNumber(std::string_view digits, int radix)
{
    double value = 0;
    for (char c : digits) {
        int d = digitValue(c);
        if (d >= radix)
            break;
        value = value * radix + d;
    }
    return value;
}

// The longest prefix of `s` that is a decimal number: sign, digits, point, fraction, exponent.
std::size_t decimalPrefixLength(const std::string &s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            i = j;
        }
    }
    return i;
}

// Whether a decimal number that a double cannot hold is too small for it rather than too large:
// its first significant digit stands below the point, by more than its exponent lifts it.
bool Underflows(std::string_view number)
{
    std::size_t exponentAt = number.find('e');
    std::string_view mantissa = number.substr(0, exponentAt);
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        bool negative = digits.starts_with('-');
        if (digits.starts_with('-') || digits.starts_with('+'))
            digits.remove_prefix(1);
        for (char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 100000LL);
        exponent = negative ? -exponent : exponent;
    }
    // The place of the first significant digit: 0 for "1.5", -3 for "0.0012", 2 for "123".
    std::size_t point = mantissa.find('.');
    std::size_t integerEnd = point == std::string_view::npos ? mantissa.size() : point;
    long long place = 0;
    bool found = false;
    for (std::size_t i = 0; i < mantissa.size() && !found; ++i) {
        if (mantissa[i] >= '1' && mantissa[i] <= '9') {
            found = true;
            place = i < integerEnd ? static_cast<long long>(integerEnd - i) - 1
                                   : -static_cast<long long>(i - integerEnd);
        }
    }
    return !found || place + exponent < 0;
}

} // namespace

double NumberFromText(std::string_view text)
{
    std::string s = withoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&') {
        char prefix = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (prefix == 'H')
            return radixNumber(std::string_view(s).substr(2), 16);
        if (prefix == 'O')
            return radixNumber(std::string_view(s).substr(2), 8);
    }
    std::size_t length = decimalPrefixLength(s);
    if (length == 0)
        return 0;
    std::string number = s.substr(0, length);
    for (char &c : number) {
        if (c == 'd' || c == 'D')
            c = 'e';
    }
    double value = 0;
    const char *first = number.data();
    if (*first == '+')
        ++first;
    auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        double sign = number[0] == '-' ? -1.0 : 1.0;
        return Underflows(number) ? sign * 0.0 : sign * std::numeric_limits<double>::infinity();
    }
    return value;
}

std::optional<std::int16_t> RoundToInteger(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    double rounded = std::nearbyint(value); // the default rounding mode sends halves to even
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

float SingleFromNumber(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return 0;
    if (value > largest)
        return std::numeric_limits<float>::max();
    if (value < -largest)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

namespace {
template <typename Number>
std::string shortestText(Number value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error; // 64 characters hold every float and double
    return std::string(buffer, end);
}
} // namespace

std::string NumberText(double value)
{
    return shortestText(value);
}

std::string NumberText(float value)
{
    return shortestText(value);
}

} // namespace Module
