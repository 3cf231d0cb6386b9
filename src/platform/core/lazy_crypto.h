#pragma once

// OpenSSL's libcrypto, opened when the backup first hashes a file. Include this instead of
// <openssl/evp.h> (see lazy_ffmpeg.h).

#include <openssl/evp.h>

#include "platform/core/lazy_library.h"

namespace werkbank::platform::lazy {

WERKBANK_LAZY_LIBRARY(Crypto, WERKBANK_SONAME_CRYPTO)

}  // namespace werkbank::platform::lazy

#define EVP_DigestFinal_ex WERKBANK_LAZY(::werkbank::platform::lazy::Crypto(), EVP_DigestFinal_ex)
#define EVP_DigestInit_ex WERKBANK_LAZY(::werkbank::platform::lazy::Crypto(), EVP_DigestInit_ex)
#define EVP_DigestUpdate WERKBANK_LAZY(::werkbank::platform::lazy::Crypto(), EVP_DigestUpdate)
#define EVP_MD_CTX_free WERKBANK_LAZY(::werkbank::platform::lazy::Crypto(), EVP_MD_CTX_free)
#define EVP_MD_CTX_new WERKBANK_LAZY(::werkbank::platform::lazy::Crypto(), EVP_MD_CTX_new)
#define EVP_sha256 WERKBANK_LAZY(::werkbank::platform::lazy::Crypto(), EVP_sha256)
