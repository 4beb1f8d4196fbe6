/*
 * Hashes the text in one OpenSSL call and writes each byte as two digits, high half first, so byte
 * 10 gives "0a"; a failed digest gives an empty string.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

namespace engine::platform {

std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1) return "";
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace engine::platform
