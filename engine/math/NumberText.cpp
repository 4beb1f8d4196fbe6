#include "engine/math/NumberText.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

void TrimFraction(std::string& s) {
    if (s.find('.') == std::string::npos) return;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
}

}  // namespace

std::string FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    std::string s = buf;
    // snprintf follows the C locale of the process; the game never changes LC_NUMERIC, but a
    // comma would still read as the decimal mark here.
    for (char& c : s)
        if (c == ',') c = '.';
    const size_t e = s.find('E');
    if (e == std::string::npos) {
        TrimFraction(s);
        if (s == "-0") s = "0";
        return s;
    }
    std::string mantissa = s.substr(0, e), exponent = s.substr(e);
    TrimFraction(mantissa);
    return mantissa + exponent;
}

}  // namespace engine
