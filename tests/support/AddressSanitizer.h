#pragma once

// VELA_TEST_ADDRESS_SANITIZER is defined where the address sanitizer is
// compiled in: g++ says it is on with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define VELA_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELA_TEST_ADDRESS_SANITIZER 1
#endif
#endif
