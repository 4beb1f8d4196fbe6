// MD5 digest of a text's bytes as 32 lower-case hexadecimal digits (OpenSSL).
#pragma once
#include <string>

namespace engine::platform {

std::string Md5Hex(const std::string& text);

}  // namespace engine::platform
