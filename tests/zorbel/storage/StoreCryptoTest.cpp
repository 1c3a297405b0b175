#include "testlib/ForkWhileCalling.h"
#include "zorbel/storage/StoreCrypto.h"

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>
#include <string>

using zorbel::StoreCrypto;

// Under AddressSanitizer a child forked while other threads allocate can wait
// for ever on the sanitizer's own allocator lock, whatever the driver does:
// this case is not built there.
#ifndef __SANITIZE_ADDRESS__

namespace
{

std::string NewRsaKeyPem()
{
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    std::unique_ptr<BIO, int (*)(BIO*)> out(BIO_new(BIO_s_mem()), BIO_free);
    if (!key || !out || PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    {
        return std::string();
    }
    char* text = nullptr;
    const long length = BIO_get_mem_data(out.get(), &text);
    return std::string(text, static_cast<size_t>(length));
}

} // namespace

// The threads sign requests as for a store (hashes and keyed hashes): OpenSSL
// looks the algorithms up under read locks of its own. The child then signs
// with an RSA key, which this process has never done: that first look-up
// writes, under the same locks, and would wait for ever for a reader that a
// thread of the parent was at the fork.
TEST(StoreCrypto, AChildForkedWhileThreadsHashSignsWithAKeyForTheFirstTime)
{
    const std::string pem = NewRsaKeyPem();
    ASSERT_FALSE(pem.empty());
    const Kelvra::Testing::ForkedChildren children = Kelvra::Testing::ForkWhileThreadsCall(
        [] { StoreCrypto::HmacSha256(StoreCrypto::Sha256Hex("payload"), "string to sign"); },
        [&] {
            if (StoreCrypto::RsaSha256Sign("string to sign", pem).empty())
            {
                throw std::runtime_error("no signature");
            }
        });
    EXPECT_EQ(0, children.hung);
    EXPECT_EQ(0, children.failed);
}

#endif
