// The default text form of a float: up to 7 significant digits, trailing zeros and a trailing
// "." dropped, exponents as "1E-05" / "1.234568E+07", "." as the decimal mark whatever the locale.
#pragma once
#include <string>

namespace engine {

std::string FloatText(float v);

}  // namespace engine
