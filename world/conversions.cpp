#include "conversions.h"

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
    if (error == std::errc::result_out_of_range)
        return number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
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
