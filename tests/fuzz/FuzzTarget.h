#pragma once
#include <cstddef>
#include <cstdint>

// Every fuzz target is one libFuzzer entry point: it takes any bytes, must never crash, hang or
// trip a sanitizer, and returns 0. Built with clang's libFuzzer (HB_LIBFUZZER) or, everywhere
// else, with MutationDriver.cpp's main.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);
